// The kanji data's names and places, one row a kind.
#include "core/app/kanji_files.h"

#include "core/app/app_files.h"

#include "core/os/path_kind.h"

namespace {

// The rows stand in the order of KanjiData's enumerators, because SourceOf uses the enumerator's
// value as the index; a new kind needs its row at the same position.
constexpr KanjiDataSource Sources[] = {
    {"kanjidic2.xml;kanjidic2.xml.gz;kanjidic", "/usr/share/edict/kanjidic2.xml.gz;/usr/share/edict/kanjidic",
        "kanjidic-xml (KANJIDIC2) or kanjidic (KANJIDIC)"},
    {"radkfile", "/var/lib/xjdic/radkfile", "xjdic (its RADKFILE, the radicals of each kanji)"},
    {"handwriting-ja.model", "/usr/share/tegaki/models/zinnia/handwriting-ja.model",
        "tegaki-zinnia-japanese (the handwriting model)"},
};

// Calls take on each part of a ";"-separated list until it says stop.
template <typename Take> bool ForEachPart(std::string_view list, Take take)
{
    // The last part ends at list.size(), so start becomes size + 1 and the loop stops. An empty
    // list still gives one empty part.
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        if (take(std::string(list.substr(start, end - start)))) return true;
        start = end + 1;
    }
    return false;
}

} // namespace

const KanjiDataSource& SourceOf(KanjiData data) { return Sources[static_cast<int>(data)]; }

std::string FindKanjiData(KanjiData data, std::span<const std::string> folders)
{
    const KanjiDataSource& source = SourceOf(data);
    std::string found;
    // The comma expression keeps the path in found and yields true, which stops ForEachPart at the
    // first regular file.
    const auto take = [&](const std::string& file) { return IsRegularFile(file) && (found = file, true); };
    // Folders come before names: a kanjidic in the first folder wins over a kanjidic2.xml in the
    // second.
    for (const std::string& folder : folders)
        if (ForEachPart(source.names, [&](const std::string& name) { return take(folder + name); })) return found;
    if (ForEachPart(source.packaged, take)) return found;
    return std::string(source.packaged.substr(0, source.packaged.find(';')));
}

std::string KanjiDataFile(KanjiData data)
{
    const std::string folders[] = {AppPath, DataPath};
    return FindKanjiData(data, folders);
}
