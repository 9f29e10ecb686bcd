// The word list at 10,000 words, its entries made from the real dictionary's records:
// each export of the whole list, and the word list window opened, searched (a key in
// its search box) and a word removed (the list file rewritten too).
#include "bench/real_dictionary.h"

#include "core/app/word_export.h"
#include "core/app/word_list.h"
#include "core/app/word_of_record.h"
#include "gui/word_list_form.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr std::size_t Words = 10'000;

std::vector<WordEntry> RealWords()
{
    std::vector<WordEntry> words;
    const RecordStore& store = RealDictionary();
    for (std::size_t i = 1; i <= Words && i < store.Count(); ++i) {
        WordEntry word = WordOfRecord(store[i], "edict", i, "keyword", "2025-01-02");
        word.sentence = "例文の" + word.headword + "です。";
        words.push_back(std::move(word));
    }
    return words;
}

// A folder holding a list of the words, as words.tsv, for as long as it lives.
class ListFolder {
public:
    ListFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-words-XXXXXX").string();
        FPath = mkdtemp(pattern.data());
        // Written as the window writes its lines (core/app/word_list.cpp), in one piece:
        // adding 10,000 words one by one rewrites the file 10,000 times.
        std::string text = "# bench\n";
        for (const WordEntry& word : RealWords()) {
            std::string glosses;
            for (const std::string& gloss : word.glosses) glosses.append(glosses.empty() ? "" : "/").append(gloss);
            std::string senses;
            for (const WordSense& sense : word.senses) {
                senses.append(senses.empty() ? "" : "|").append(std::to_string(sense.glossCount));
                if (!sense.tags.empty()) senses.append(":").append(sense.tags);
            }
            for (const std::string* field : std::initializer_list<const std::string*>{&word.headword, &word.reading, &glosses})
                text.append(*field).append("\t");
            text.append("edict\t").append(std::to_string(word.record)).append("\t");
            for (const std::string* field : std::initializer_list<const std::string*>{&word.keyword, &word.date, &senses})
                text.append(*field).append("\t");
            text.append(word.common ? "P" : "").append("\t").append(word.sentence).append("\n");
        }
        std::ofstream(List(), std::ios::binary) << text;
    }
    ~ListFolder() { std::filesystem::remove_all(FPath); }
    std::string List() const { return (FPath / "words.tsv").string(); }
    std::string In(const char* name) const { return (FPath / name).string(); }

private:
    std::filesystem::path FPath;
};

const ListFolder& Folder()
{
    static const ListFolder folder;
    return folder;
}

void BM_ExportWords(benchmark::State& state)
{
    if (!HaveRealDictionary()) return state.SkipWithError("no real dictionary");
    const auto format = static_cast<ExportFormat>(state.range(0));
    const char* const names[] = {"words.apkg", "words.txt", "words.tsv"};
    const std::vector<WordEntry> words = ReadWordList(Folder().List());
    for (auto _ : state) ExportWords(words, Folder().In(names[state.range(0)]), format, 1'735'000'000);
    state.SetLabel(std::to_string(words.size()) + " words, " + names[state.range(0)]);
}
BENCHMARK(BM_ExportWords)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_WordListWindowOpens(benchmark::State& state)
{
    if (!HaveRealDictionary()) return state.SkipWithError("no real dictionary");
    Folder();
    for (auto _ : state) {
        TWordListForm form(Folder().List());
        form.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.ShownWords().size());
    }
}
BENCHMARK(BM_WordListWindowOpens)->Unit(benchmark::kMillisecond);

// A key in the search box: the table narrowed and shown again.
void BM_WordListWindowSearches(benchmark::State& state)
{
    if (!HaveRealDictionary()) return state.SkipWithError("no real dictionary");
    TWordListForm form(Folder().List());
    form.show();
    QApplication::processEvents();
    auto* search = form.findChild<QLineEdit*>(QStringLiteral("EditSearch"));
    bool odd = false;
    for (auto _ : state) {
        search->setText((odd = !odd) ? QStringLiteral("water") : QStringLiteral("wat"));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_WordListWindowSearches)->Unit(benchmark::kMillisecond);

// Delete on a word: out of the table and out of the file, which is rewritten whole;
// the word goes back into the list between the iterations, untimed.
void BM_WordListWindowRemoves(benchmark::State& state)
{
    if (!HaveRealDictionary()) return state.SkipWithError("no real dictionary");
    TWordListForm form(Folder().List());
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        const WordEntry word = form.ShownWords().front();
        form.RemoveSelected();
        QApplication::processEvents();
        state.PauseTiming();
        AddToWordList(Folder().List(), word);
        form.Reload();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WordListWindowRemoves)->Unit(benchmark::kMillisecond);

} // namespace
