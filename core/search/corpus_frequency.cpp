// The corpus's costs of words, read from the language model's files as they lie.
#include "core/search/corpus_frequency.h"

#include "core/os/mapped_file.h"
#include "core/os/marisa_library.h"

#include <stdexcept>
#include <utility>

namespace {

constexpr std::size_t RecordSize = 6;

std::unique_ptr<MappedFile> Mapped(const std::string& fileName)
{
    try {
        // Not brought in whole: a look-up reads the pages of a few keys.
        return std::make_unique<MappedFile>(fileName, false);
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

} // namespace

CorpusFrequencies::CorpusFrequencies(std::unique_ptr<MappedFile> index, std::unique_ptr<MappedFile> records)
    : FIndexFile(std::move(index)), FRecordsFile(std::move(records))
{
    const std::span<const std::byte> bytes = FIndexFile->Bytes();
    FTrie = MarisaTrie::Map(bytes.data(), bytes.size());
}

CorpusFrequencies::~CorpusFrequencies() = default;

std::unique_ptr<CorpusFrequencies> CorpusFrequencies::Open(const std::string& folder)
{
    std::unique_ptr<MappedFile> index = Mapped(folder + "/data.1gram.index");
    std::unique_ptr<MappedFile> records = index ? Mapped(folder + "/data.1gram") : nullptr;
    if (!records) return nullptr;
    std::unique_ptr<CorpusFrequencies> corpus(new CorpusFrequencies(std::move(index), std::move(records)));
    return corpus->FTrie ? std::move(corpus) : nullptr;
}

const CorpusFrequencies* CorpusFrequencies::Installed()
{
    static const std::unique_ptr<CorpusFrequencies> corpus = Open(QUILLMERE_CORPUS_MODEL);
    return corpus.get();
}

std::uint16_t CorpusFrequencies::CostOf(std::string_view key) const
{
    const std::optional<std::size_t> id = FTrie->IdOf(key);
    // A records file shorter than the index says holds no cost for the ids past its end.
    const std::span<const std::byte> records = FRecordsFile->Bytes();
    if (!id || *id >= records.size() / RecordSize) return Unknown;
    const std::byte* record = records.data() + *id * RecordSize;
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(record[0]) | std::to_integer<unsigned>(record[1]) << 8);
}
