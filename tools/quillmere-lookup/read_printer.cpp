// The words of a text read, as text or JSON Lines.
#include "tools/quillmere-lookup/read_printer.h"

#include "core/dictionary/result_lines.h"
#include "core/encoding/euc_codec.h"
#include "tools/quillmere-lookup/output.h"

#include <nlohmann/json.hpp>

namespace {

// Builds one tab-separated line a word, with "-" standing in for a missing reading, accent or
// entry so that the columns keep their places.
class ReadTextPrinter final : public ReadPrinter {
public:
    explicit ReadTextPrinter(bool batch) : FBatch(batch) {}

    void Take(const ReadEntry& entry) override
    {
        const Morpheme& word = entry.word.morpheme;
        // Nucleus 0 in a word of 3 morae gives "0/3", while an unknown accent gives "-", so a flat
        // word is not mistaken for an unknown one.
        const std::string accent
            = word.accent ? std::to_string(word.accent->nucleus) + "/" + std::to_string(word.accent->morae) : "-";
        std::string line = word.surface;
        // The tab goes before each field, so the line has no trailing tab. The entry is kept in
        // EUC-JP and must be converted before it joins the UTF-8 fields.
        for (const std::string& field : {word.dictionaryForm, entry.word.reading.empty() ? std::string("-") : entry.word.reading,
                 accent, entry.best ? EucToUtf8(ResultLine(*entry.best, {})) : std::string("-")})
            line.append("\t").append(field);
        PrintLine(line);
    }
    void End(std::int32_t) override
    {
        // Printed for a text without words too, so a program that feeds lines knows that the
        // answer is complete.
        if (FBatch) PrintLine("");
    }

private:
    bool FBatch;
};

// Builds one JSON object a word; the query, when there is one, is repeated in each of them and in
// the closing count.
class ReadJsonPrinter final : public ReadPrinter {
public:
    explicit ReadJsonPrinter(std::optional<std::string> query) : FQuery(std::move(query)) {}

    void Take(const ReadEntry& entry) override
    {
        const Morpheme& word = entry.word.morpheme;
        nlohmann::ordered_json line;
        // ordered_json keeps the order of insertion, so the order of these assignments is the
        // order of the keys in the output.
        if (FQuery) line["query"] = *FQuery;
        line["surface"] = word.surface;
        line["form"] = word.dictionaryForm;
        line["reading"] = entry.word.reading;
        // A default-made JSON value is null, which keeps an unknown accent apart from nucleus 0.
        line["accent"] = word.accent ? nlohmann::ordered_json(word.accent->nucleus) : nlohmann::ordered_json();
        // Counted from the word's own morae and not from its accent, so it is a number even where
        // the accent is null.
        line["morae"] = entry.word.morae.size();
        line["pos"] = word.partOfSpeech;
        line["grammatical"] = entry.word.grammatical;
        line["record"] = entry.best ? nlohmann::ordered_json(entry.best->record) : nlohmann::ordered_json();
        line["text"] = entry.best ? nlohmann::ordered_json(EucToUtf8(entry.best->text)) : nlohmann::ordered_json();
        Print(line);
    }
    void End(std::int32_t count) override
    {
        if (FQuery) Print({{"query", *FQuery}, {"count", count}});
    }

private:
    static void Print(const nlohmann::ordered_json& line)
    {
        // The indent of -1 keeps an object on one line. With replace, bytes that are not UTF-8
        // become U+FFFD instead of making dump throw; a batch line reaches FQuery unchecked, so
        // this can happen.
        PrintLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }

    std::optional<std::string> FQuery;
};

} // namespace

// The presence of query marks a batch, even when the line is empty; the text form uses nothing
// else of it.
std::unique_ptr<ReadPrinter> MakeReadPrinter(bool json, const std::optional<std::string>& query)
{
    if (json) return std::make_unique<ReadJsonPrinter>(query);
    return std::make_unique<ReadTextPrinter>(query.has_value());
}
