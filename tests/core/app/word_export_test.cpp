// The word list's exports: every sense of a record kept in each, the Anki deck read
// back with SQLite after unzipping it, its ids the same in a second export, and the
// plain file taken by Mnemosyne's own importer.
#include "core/app/anki_deck.h"
#include "core/app/word_export.h"
#include "core/app/word_of_record.h"

#include "core/encoding/euc_codec.h"
#include "core/os/system_calls.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <unzip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace {

// Builds a few words from dictionary records and checks what each export format makes of them.
// Words() turns the Records table into entries in the same order, so one index serves a word, its
// record and its expected senses text. For the deck, the data go from ExportWords through Unzipped
// into a collection file in a temporary directory, which Rows and Columns then query. The last two
// tests need a process of their own: one where libsqlite3 cannot be loaded, one running
// Mnemosyne's importer in Python.
WordEntry Word(const char* record, std::size_t number)
{
    // The conversion is dereferenced unchecked, so a record added to these tests must have an
    // EUC-JP form.
    return WordOfRecord(*Utf8ToEuc(record), "edict", number, "key", "2025-01-02");
}

// Records whose glosses hold parentheses, tags and several senses.
const struct {
    const char* record;
    // The text SensesLine must give. Senses are numbered only when there are several, glosses of
    // one sense are joined with "; ", and neighbouring tags share one pair of parentheses: "(uk)
    // (col)" becomes "(uk,col)". Parentheses that are part of a gloss, as in "(as small as a)
    // cat's forehead", stay where they are.
    const char* senses;
} Records[] = {
    {"猫 [ねこ] /(n) (1) cat/(2) (uk) (col) bottom/(P)/", "1. (n) cat 2. (uk,col) bottom (P)"},
    {"猫額 [ねこびたい] /(n) (as small as a) cat's forehead/", "(n) (as small as a) cat's forehead"},
    {"行く [いく] /(v5k-s,vi) (1) to go/to move (towards)/(2) to pass (of time)/",
        "1. (v5k-s,vi) to go; to move (towards) 2. to pass (of time)"},
    {"如是我聞 [にょぜがもん] /(exp) (thus I have heard)/", "(exp) (thus I have heard)"},
    {"ねこ /cat/", "cat"},
};

std::vector<WordEntry> Words()
{
    std::vector<WordEntry> words;
    // Record numbers start at 1, so 猫 is record 1 and its source reads "edict 1" in the exports
    // below.
    for (std::size_t i = 0; i < std::size(Records); ++i) words.push_back(Word(Records[i].record, i + 1));
    // Only this word has a sentence and a note. The sentence holds the headword, which the deck
    // sets in bold, and the note holds angle brackets, which the deck must escape and the plain
    // file must leave alone.
    words[0].sentence = "猫が好きだ。";
    words[0].note = "my <own> note";
    return words;
}

// Splits at line ends and drops them; an empty line in between is kept, so "a\n\nb\n" gives "a",
// "" and "b".
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

TEST(WordExport, EveryFormatKeepsEverySenseWithItsTags)
{
    const std::vector<WordEntry> words = Words();
    const std::vector<std::string> anki = Lines(AnkiText(words));
    const std::vector<std::string> plain = Lines(PlainText(words));
    // Three header lines come before the words, hence the 3 + i below. The counts are asserted
    // because the loop indexes both lists.
    ASSERT_EQ(anki.size(), 3 + words.size());
    ASSERT_EQ(plain.size(), words.size()) << "no header lines";
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(SensesLine(words[i]), Records[i].senses) << Records[i].record;
        const std::string front = words[i].headword + '\t' + words[i].reading + '\t' + Records[i].senses + '\t';
        // The Anki line ends with the dictionary's name alone: the first word's sentence and note
        // are not in it.
        EXPECT_EQ(anki[3 + i], front + "edict");
        // The plain file's last column varies with what a word has, so only the columns before it
        // are compared here; the full line is checked once, for the word that has everything.
        EXPECT_TRUE(plain[i].starts_with(front)) << plain[i];
    }
    EXPECT_EQ(plain[0], "猫\tねこ\t1. (n) cat 2. (uk,col) bottom (P)\t猫が好きだ。 | my <own> note | edict 1");
    EXPECT_EQ(anki[0], "#separator:tab");
}

TEST(WordExport, TheFormatIsTheNamesEnding)
{
    EXPECT_EQ(ExportFormatOf("words.apkg"), ExportFormat::AnkiDeck);
    EXPECT_EQ(ExportFormatOf("/x/WORDS.TXT"), ExportFormat::AnkiText);
    EXPECT_EQ(ExportFormatOf("a.tsv"), ExportFormat::Plain);
    // An unknown ending gives no format instead of a default one, and a name that merely spells an
    // ending without the dot has none. Case does not matter, as WORDS.TXT shows.
    EXPECT_EQ(ExportFormatOf("a.csv"), std::nullopt);
    EXPECT_EQ(ExportFormatOf("apkg"), std::nullopt);
}

// The deck's entries, unzipped with minizip.
std::map<std::string, std::string> Unzipped(const std::string& file)
{
    std::map<std::string, std::string> entries;
    unzFile zip = unzOpen64(file.c_str());
    // A file that does not open as a zip gives an empty map, which the caller's count of entries
    // or its at() then reports.
    if (!zip) return entries;
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        char name[256];
        unz_file_info64 info{};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        // Sized from the zip's own directory, so that a single read takes the whole entry.
        std::string bytes(info.uncompressed_size, '\0');
        unzOpenCurrentFile(zip);
        unzReadCurrentFile(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
        unzCloseCurrentFile(zip);
        entries[name] = bytes;
    }
    unzClose(zip);
    return entries;
}

// The rows of a query, each a list of its columns as text.
std::vector<std::vector<std::string>> Rows(const std::string& databaseFile, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::vector<std::vector<std::string>> rows;
    // Opened read-only, so a missing file is an error and not a new, empty database.
    EXPECT_EQ(sqlite3_open_v2(databaseFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // A query that does not compile leaves the statement null; the failure is already recorded,
    // and the caller gets no rows.
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            // SQL NULL comes as a null pointer and is kept as an empty string. The text is copied
            // because SQLite's pointer does not outlive the next step.
            row.emplace_back(text ? text : "");
        }
        rows.push_back(row);
    }
    // The statement goes first: sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

std::vector<std::string> Columns(const std::string& databaseFile, const std::string& table)
{
    std::vector<std::string> names;
    // Column 1 of table_info is the column's name. The rows come in table order, so the
    // comparisons below check the order of the columns too, and a missing table gives an empty
    // list.
    for (const auto& row : Rows(databaseFile, "PRAGMA table_info(" + table + ")")) names.push_back(row[1]);
    return names;
}

TEST(WordExport, AnAnkiDeckIsACollectionInAZipWithIdsThatStay)
{
    TempDir dir;
    const std::vector<WordEntry> words = Words();
    const std::string deck = (dir.Path() / "words.apkg").string();
    ExportWords(words, deck, ExportFormat::AnkiDeck, 1'735'000'000);
    const auto entries = Unzipped(deck);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.at("media"), "{}");
    // SQLite opens a database by its file name, so the unzipped bytes are written out first.
    const std::string collection = dir.Write("collection.anki2", entries.at("collection.anki2"));

    using Names = std::vector<std::string>;
    EXPECT_EQ(Columns(collection, "col"),
        (Names{"id", "crt", "mod", "scm", "ver", "dty", "usn", "ls", "conf", "models", "decks", "dconf", "tags"}));
    EXPECT_EQ(Columns(collection, "notes"),
        (Names{"id", "guid", "mid", "mod", "usn", "tags", "flds", "sfld", "csum", "flags", "data"}));
    EXPECT_EQ(Columns(collection, "cards"),
        (Names{"id", "nid", "did", "ord", "mod", "usn", "type", "queue", "due", "ivl", "factor", "reps", "lapses", "left", "odue",
            "odid", "flags", "data"}));
    EXPECT_EQ(Columns(collection, "revlog"), (Names{"id", "cid", "usn", "ease", "ivl", "lastIvl", "factor", "time", "type"}));
    EXPECT_EQ(Columns(collection, "graves"), (Names{"usn", "oid", "type"}));

    const auto col = Rows(collection, "SELECT ver, models, decks FROM col");
    ASSERT_EQ(col.size(), 1u);
    EXPECT_EQ(col[0][0], "11");
    const auto models = nlohmann::json::parse(col[0][1]);
    ASSERT_EQ(models.size(), 1u);
    const auto& model = models.begin().value();
    EXPECT_EQ(model["name"], "Quillmere word");
    // The models are a JSON object keyed by id, and JSON keys are text: the id inside the model
    // must be the same number as its key.
    EXPECT_EQ(model["id"].get<std::int64_t>(), std::stoll(models.begin().key()));
    std::vector<std::string> fieldNames;
    for (const auto& field : model["flds"]) fieldNames.push_back(field["name"]);
    EXPECT_EQ(fieldNames, (Names{"Word", "Reading", "Furigana", "Senses", "Sentence", "Note", "Source"}));
    // The deck that the model names must be among the collection's decks.
    EXPECT_TRUE(nlohmann::json::parse(col[0][2]).contains(std::to_string(model["did"].get<std::int64_t>())));

    const auto notes = Rows(collection, "SELECT id, guid, mid, flds, sfld, csum FROM notes ORDER BY id");
    ASSERT_EQ(notes.size(), words.size());
    const auto cat = Rows(collection, "SELECT flds, csum FROM notes WHERE sfld = '猫'");
    ASSERT_EQ(cat.size(), 1u);
    // The seven fields in the model's order, with \x1f between them.
    EXPECT_EQ(cat[0][0],
        "猫\x1fねこ\x1f猫[ねこ]\x1f<ol><li><span class=tags>(n)</span> cat</li><li><span class=tags>(uk,col)</span> bottom</li>"
        "</ol><div class=common>(P) common word</div>\x1f<b>猫</b>が好きだ。\x1fmy &lt;own&gt; note\x1f"
        "edict 1");
    // The column is read as decimal text, so the expected value is 3775650288.
    EXPECT_EQ(cat[0][1], std::to_string(0xe10bd9f0)) << "the first 8 hex digits of the SHA-1 of 猫";
    for (const auto& note : notes) EXPECT_EQ(note[2], models.begin().key());
    // The inner join drops a card whose note does not exist, so such a card shows up as a missing
    // row.
    const auto cards = Rows(collection, "SELECT cards.nid FROM cards JOIN notes ON notes.id = cards.nid");
    EXPECT_EQ(cards.size(), words.size()) << "a card for each note";

    // A second export, later and with a word more, keeps the ids of the first.
    std::vector<WordEntry> more = words;
    more.push_back(Word("犬 [いぬ] /(n) dog/", 9));
    ExportWords(more, deck, ExportFormat::AnkiDeck, 1'736'000'000);
    // Written under another name, since the first collection is still queried below.
    const std::string again = dir.Write("again.anki2", Unzipped(deck).at("collection.anki2"));
    const auto notesAgain = Rows(again, "SELECT id, guid, mid FROM notes WHERE sfld != '犬' ORDER BY id");
    ASSERT_EQ(notesAgain.size(), notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i)
        EXPECT_EQ(notesAgain[i], (std::vector<std::string>{notes[i][0], notes[i][1], notes[i][2]}));
    // The new word's card is left out by the note id that AnkiNoteId computes, so this also fails
    // if the deck stores another id for that note.
    EXPECT_EQ(Rows(again, "SELECT id FROM cards WHERE nid != " + std::to_string(AnkiNoteId(more.back())) + " ORDER BY id"),
        Rows(collection, "SELECT id FROM cards ORDER BY id"));
}

// The library is opened once a process, at its first use: a child started afresh
// (the thread-safe style runs the test again in a new process) is the first to ask.
TEST(WordExportDeathTest, WithoutLibsqlite3NoDeckIsWrittenAndThePackageToInstallIsNamed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child leaves through std::exit, which destroys no locals, so the TempDir sits in an
    // inner block that ends before it. The exit code is 0 only if no deck file exists after the
    // attempt.
    EXPECT_EXIT(
        {
            SystemCalls.dlopen = [](const char*, int) -> void* { return nullptr; };
            bool written = true;
            {
                const TempDir dir;
                const std::string deck = (dir.Path() / "words.apkg").string();
                try {
                    ExportWords(Words(), deck, ExportFormat::AnkiDeck, 1'735'000'000);
                } catch (const std::runtime_error& refused) {
                    // EXPECT_EXIT matches its pattern against the child's stderr, so the message
                    // must be printed there; an export that did not throw would print nothing and
                    // fail the match.
                    std::fputs(refused.what(), stderr);
                }
                written = std::filesystem::exists(deck);
            }
            std::exit(written ? 1 : 0);
        },
        testing::ExitedWithCode(0), "libsqlite3 is not installed \\(the package libsqlite3-0\\)");
}

// Mnemosyne 2.9 refused the Anki text file at its first header line; the plain file
// is a vocabulary card a word: the word, its reading, its meaning, the notes.
TEST(WordExport, MnemosynesOwnImporterTakesThePlainFile)
{
    if (!std::filesystem::exists("/usr/lib/python3/dist-packages/mnemosyne/script/__init__.py"))
        GTEST_SKIP() << "Mnemosyne is not installed (Debian package mnemosyne)";
    TempDir dir;
    const std::string file = (dir.Path() / "words.tsv").string();
    ExportWords(Words(), file, ExportFormat::Plain, 0);
    const ProcessResult imported = RunProcess({"/usr/bin/python3",
        std::string(QUILLMERE_TEST_DATA) + "/core/app/mnemosyne_import.py", (dir.Path() / "mnemosyne").string(), file});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const std::vector<std::string> lines = Lines(imported.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "facts=" + std::to_string(std::size(Records))) << imported.out;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("error="); }), 0)
        << imported.out;
    // The line ends on both sides make this match a whole line of the output and not a part of
    // one.
    EXPECT_NE(imported.out.find("\nm_1=1. (n) cat 2. (uk,col) bottom (P)\n"), std::string::npos) << imported.out;
    EXPECT_NE(imported.out.find("\np_1=ねこびたい\n"), std::string::npos) << imported.out;
}

} // namespace
