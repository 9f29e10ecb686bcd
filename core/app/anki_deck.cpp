// The collection is made in an SQLite database in memory and taken out as bytes
// (sqlite3_serialize), and the zip is written into memory through minizip's file
// functions: the deck reaches the disk in one replacement, and no file is left half
// written or beside it.
#include "core/app/anki_deck.h"

#include "core/app/word_export.h"

#include "core/os/minizip_library.h"
#include "core/os/sqlite_library.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstring>
#include <set>
#include <stdexcept>

namespace {

// The ids of the note type and the deck: fixed, so that a second export finds the
// first one's.
constexpr std::int64_t ModelId = 1'735'000'000'001;
constexpr std::int64_t DeckId = 1'735'000'000'002;
// Anki splits a note's stored fields at this control character, so NoteFields must join them with
// exactly this one.
constexpr char FieldSeparator = '\x1f';

// FNV-1a: a hash that stays the same from one run, build and machine to the next.
std::uint64_t StableHash(std::string_view text)
{
    // The multiplication is meant to wrap modulo 2^64. The cast to unsigned char matters for UTF-8
    // text: where char is signed, a byte such as 0xE7 would be sign-extended and give another
    // hash. Changing anything here changes the ids and guids made from it, and words already
    // exported would come in again as new notes.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Dictionary and record number alone, such as "edict\t42": the note keeps its identity when the
// word's sentence, note or glosses change, so a later export can update it.
std::string WordIdentity(const WordEntry& word) { return word.dictionary + '\t' + std::to_string(word.record); }

// An id as Anki makes them (milliseconds since 1970), well inside the 53 bits that
// its JSON and its sync keep exact: 10^12 ms from 2001 on.
std::int64_t IdOf(std::string_view text)
{
    // The remainder is below 10^12, so the ids run from 1,000,000,000,000 to 1,999,999,999,999,
    // while 2^53 is about 9 * 10^15. The same text gives the same id in a later export.
    return 1'000'000'000'000 + static_cast<std::int64_t>(StableHash(text) % 1'000'000'000'000ull);
}

// The "note\t" prefix keeps this id apart from the one Collection makes for the card of the same
// identity with "card\t".
std::int64_t NoteIdOf(const std::string& identity) { return IdOf("note\t" + identity); }

// A guid in Anki's own alphabet of 91 characters.
std::string GuidOf(const std::string& identity)
{
    // The order of the characters is part of the result: moving one would change the guids of
    // words already exported.
    static constexpr std::string_view Alphabet
        = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&()*+,-./:;<=>?@[]^_`{|}~";
    std::uint64_t hash = StableHash("quillmere\t" + identity);
    std::string guid;
    // The hash is written in base 91, lowest digit first, which takes at most 10 characters for 64
    // bits. The test stands at the end so that a hash of 0 still gives one character, "a", and not
    // an empty guid.
    do {
        guid += Alphabet[hash % Alphabet.size()];
        hash /= Alphabet.size();
    } while (hash > 0);
    return guid;
}

// SHA-1, for the checksum of a note's first field that Anki finds duplicates by.
std::array<std::uint8_t, 20> Sha1(std::string_view text)
{
    // The text is padded with one 0x80 byte, then zeros up to 56 modulo 64, then its length in 8
    // bytes. "abc" becomes 3 + 1 + 52 + 8 = 64 bytes, one chunk; a text of 56 bytes has no room
    // left for the length and grows to 128, two chunks.
    std::uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    std::string message(text);
    message += '\x80';
    while (message.size() % 64 != 56) message += '\0';
    // Counted from text, not from message, which already holds the padding; the loop below appends
    // the length with its highest byte first.
    const std::uint64_t bits = static_cast<std::uint64_t>(text.size()) * 8;
    for (int i = 7; i >= 0; --i) message += static_cast<char>((bits >> (i * 8)) & 0xFF);
    const auto rotate = [](std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); };
    for (std::size_t chunk = 0; chunk < message.size(); chunk += 64) {
        std::uint32_t w[80];
        for (int i = 0; i < 16; ++i) {
            w[i] = 0;
            // The four bytes are read highest first whatever the machine's byte order. The
            // unsigned cast keeps a byte of 0x80 or more from filling the upper bits with ones.
            for (int j = 0; j < 4; ++j) w[i] = (w[i] << 8) | static_cast<unsigned char>(message[chunk + 4 * i + j]);
        }
        for (int i = 16; i < 80; ++i) w[i] = rotate(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
        for (int i = 0; i < 80; ++i) {
            const std::uint32_t f = i < 20 ? (b & c) | (~b & d)
                : i < 40                   ? b ^ c ^ d
                : i < 60                   ? (b & c) | (b & d) | (c & d)
                                           : b ^ c ^ d;
            const std::uint32_t k = i < 20 ? 0x5A827999 : i < 40 ? 0x6ED9EBA1 : i < 60 ? 0x8F1BBCDC : 0xCA62C1D6;
            const std::uint32_t next = rotate(a, 5) + f + e + k + w[i];
            e = d;
            d = c;
            c = rotate(b, 30);
            b = a;
            a = next;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
    }
    std::array<std::uint8_t, 20> digest{};
    // Four bytes from each of the five words, highest first: i = 5 takes h[1] shifted right by 16.
    for (int i = 0; i < 20; ++i) digest[i] = static_cast<std::uint8_t>(h[i / 4] >> (24 - 8 * (i % 4)));
    return digest;
}

// The first 8 hex digits of the field's SHA-1, as a number.
std::int64_t FieldChecksum(std::string_view field)
{
    const auto digest = Sha1(field);
    // Widened to 64 bits before the shifts, so that a first byte of 0x80 or more does not turn the
    // sum negative. The SHA-1 of "abc" starts with a9993e36, which gives 2845392438.
    return (std::int64_t{digest[0]} << 24) | (std::int64_t{digest[1]} << 16) | (std::int64_t{digest[2]} << 8) | digest[3];
}

// Escapes text for a note's field, which Anki shows as HTML: "a<b" becomes "a&lt;b". One pass over
// the input, so the & of an entity just written is not escaped again. UTF-8 passes through
// unchanged, since the bytes of its longer characters are never ASCII.
std::string Html(std::string_view text)
{
    std::string html;
    for (const char c : text) {
        switch (c) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        default:
            html += c;
        }
    }
    return html;
}

// One list item per sense, with its tags in front when it has them and its glosses joined by "; ",
// as in "(n) cat; feline". Tags and glosses are escaped one at a time, because the result is
// markup and NoteFields puts it in the note as it is.
std::string SensesHtml(const WordEntry& word)
{
    std::string html = "<ol>";
    for (const SenseGlosses& sense : SensesOf(word)) {
        html += "<li>";
        if (!sense.tags.empty()) html += "<span class=tags>(" + Html(sense.tags) + ")</span> ";
        for (std::size_t i = 0; i < sense.glosses.size(); ++i) html += (i > 0 ? "; " : "") + Html(sense.glosses[i]);
        html += "</li>";
    }
    if (word.common)
        html += "</ol><div class=common>(P) common word</div>";
    else
        html += "</ol>";
    return html;
}

// The sentence with the word marked where it stands as written, or as read, or as
// the keyword that found it (a form the sentence holds).
std::string SentenceHtml(const WordEntry& word)
{
    for (const std::string* form : {&word.headword, &word.reading, &word.keyword}) {
        // An empty form is passed over: find would place it at 0 and put an empty <b></b> before
        // the sentence. The order decides which form is marked: for 食べる found by the keyword 食べます
        // in ご飯を食べます, the headword is not there and the keyword is.
        const std::size_t at = form->empty() ? std::string::npos : word.sentence.find(*form);
        if (at == std::string::npos) continue;
        // The sentence is cut first and its parts escaped after, since the position counts bytes
        // of the unescaped text. Just the first place of the form is marked.
        return Html(word.sentence.substr(0, at)) + "<b>" + Html(*form) + "</b>" + Html(word.sentence.substr(at + form->size()));
    }
    return Html(word.sentence);
}

// "猫[ねこ]": the form Anki's furigana filter sets the reading over the word in.
std::string Furigana(const WordEntry& word)
{
    // A word without a reading stands alone, with no empty brackets after it.
    return word.reading.empty() ? word.headword : word.headword + '[' + word.reading + ']';
}

// Anki separates a note's tags by spaces, so a dictionary named "my words" has to become the
// single tag "my_words".
std::string Tag(const std::string& dictionary)
{
    std::string tag = dictionary;
    for (char& c : tag)
        if (c == ' ' || c == '\t') c = '_';
    return tag;
}

// The order is that of the values in NoteFields, and the card templates in NoteType refer to these
// names. A field added, moved or renamed has to be changed in all three places.
const char* const FieldNames[] = {"Word", "Reading", "Furigana", "Senses", "Sentence", "Note", "Source"};

// The values in the order of FieldNames. SensesHtml and SentenceHtml return markup of their own
// and must not go through Html again; the others are plain text and must.
std::string NoteFields(const WordEntry& word)
{
    const std::string fields[] = {Html(word.headword), Html(word.reading), Html(Furigana(word)), SensesHtml(word),
        SentenceHtml(word), Html(word.note), Html(word.dictionary + " " + std::to_string(word.record))};
    std::string joined;
    for (const std::string& field : fields) {
        if (!joined.empty()) joined += FieldSeparator;
        joined += field;
    }
    return joined;
}

// In these braces a list made up wholly of pairs that start with a string becomes a JSON object,
// and another list an array; an empty array has to be written as json::array(). The ords count
// from 0 in the order of FieldNames, and sortf 0 makes the word the sort field.
nlohmann::json NoteType(std::int64_t secondsNow)
{
    nlohmann::json fields = nlohmann::json::array();
    for (std::size_t i = 0; i < std::size(FieldNames); ++i)
        fields.push_back({{"name", FieldNames[i]}, {"ord", i}, {"sticky", false}, {"rtl", false}, {"font", "Arial"}, {"size", 20},
            {"media", nlohmann::json::array()}});
    // The answer repeats the question through FrontSide. The parts between {{#Sentence}} and
    // {{/Sentence}}, and the same for Note, are left out by Anki when that field is empty, so a
    // word without a sentence shows no empty block.
    const nlohmann::json card = {{"name", "Word"}, {"ord", 0}, {"qfmt", "<div class=word>{{Word}}</div>"},
        {"afmt",
            "{{FrontSide}}<hr id=answer><div class=reading>{{furigana:Furigana}}</div>{{Senses}}"
            "{{#Sentence}}<div class=sentence>{{Sentence}}</div>{{/Sentence}}{{#Note}}<div class=note>{{Note}}</div>{{/Note}}"
            "<div class=source>{{Source}}</div>"},
        {"bqfmt", ""}, {"bafmt", ""}, {"did", nullptr}, {"bfont", ""}, {"bsize", 0}};
    return {{"id", ModelId}, {"name", "Quillmere word"}, {"type", 0}, {"mod", secondsNow}, {"usn", -1}, {"sortf", 0},
        {"did", DeckId}, {"tmpls", {card}}, {"flds", fields},
        {"css",
            ".card { font-family: sans-serif; font-size: 20px; text-align: center; }\n.word { font-size: 40px; }\n"
            ".tags { color: #666; font-size: 80%; }\nol { text-align: left; }\n.sentence b { color: #c00; }\n"
            ".source { color: #999; font-size: 70%; }\n"},
        {"latexPre",
            "\\documentclass[12pt]{article}\n\\special{papersize=3in,5in}\n\\usepackage[utf8]{inputenc}\n"
            "\\usepackage{amssymb,amsmath}\n\\pagestyle{empty}\n\\setlength{\\parindent}{0in}\n\\begin{document}\n"},
        {"latexPost", "\\end{document}"}, {"latexsvg", false}, {"req", {{0, "any", {0}}}}, {"tags", nlohmann::json::array()},
        {"vers", nlohmann::json::array()}};
}

// Collection makes both decks with this. conf 1 names the options group that DeckOptions defines,
// so the two ids have to agree; usn -1 marks the deck as not yet synced.
nlohmann::json Deck(std::int64_t id, const char* name, std::int64_t secondsNow)
{
    return {{"id", id}, {"name", name}, {"desc", ""}, {"mod", secondsNow}, {"usn", -1}, {"collapsed", false},
        {"browserCollapsed", false}, {"dyn", 0}, {"conf", 1}, {"extendNew", 10}, {"extendRev", 50}, {"newToday", {0, 0}},
        {"revToday", {0, 0}}, {"lrnToday", {0, 0}}, {"timeToday", {0, 0}}};
}

// The group's id stands twice, as the key "1", since JSON keys are strings, and as the number
// inside.
nlohmann::json DeckOptions()
{
    return {{"1",
        {{"id", 1}, {"name", "Default"}, {"mod", 0}, {"usn", 0}, {"maxTaken", 60}, {"autoplay", true}, {"timer", 0},
            {"replayq", true}, {"dyn", false},
            {"new",
                {{"bury", true}, {"delays", {1, 10}}, {"initialFactor", 2500}, {"ints", {1, 4, 7}}, {"order", 1}, {"perDay", 20},
                    {"separate", true}}},
            {"lapse", {{"delays", {10}}, {"leechAction", 0}, {"leechFails", 8}, {"minInt", 1}, {"mult", 0}}},
            {"rev",
                {{"bury", true}, {"ease4", 1.3}, {"fuzz", 0.05}, {"ivlFct", 1}, {"maxIvl", 36500}, {"minSpace", 1},
                    {"perDay", 100}}}}}};
}

// The INSERT statements in Collection name no columns, so their values follow the column order
// here; a column added or moved must be matched there. sfld is declared integer yet takes the
// headword: SQLite keeps text that is not a number as text. revlog and graves stay empty, because
// the words have no reviews and nothing was deleted.
const char* const Schema = R"(
CREATE TABLE col (id integer primary key, crt integer not null, mod integer not null, scm integer not null,
  ver integer not null, dty integer not null, usn integer not null, ls integer not null, conf text not null,
  models text not null, decks text not null, dconf text not null, tags text not null);
CREATE TABLE notes (id integer primary key, guid text not null, mid integer not null, mod integer not null,
  usn integer not null, tags text not null, flds text not null, sfld integer not null, csum integer not null,
  flags integer not null, data text not null);
CREATE TABLE cards (id integer primary key, nid integer not null, did integer not null, ord integer not null,
  mod integer not null, usn integer not null, type integer not null, queue integer not null, due integer not null,
  ivl integer not null, factor integer not null, reps integer not null, lapses integer not null, left integer not null,
  odue integer not null, odid integer not null, flags integer not null, data text not null);
CREATE TABLE revlog (id integer primary key, cid integer not null, usn integer not null, ease integer not null,
  ivl integer not null, lastIvl integer not null, factor integer not null, time integer not null, type integer not null);
CREATE TABLE graves (usn integer not null, oid integer not null, type integer not null);
CREATE INDEX ix_notes_usn on notes (usn);
CREATE INDEX ix_cards_usn on cards (usn);
CREATE INDEX ix_revlog_usn on revlog (usn);
CREATE INDEX ix_cards_nid on cards (nid);
CREATE INDEX ix_cards_sched on cards (did, queue, due);
CREATE INDEX ix_revlog_cid on revlog (cid);
CREATE INDEX ix_notes_csum on notes (csum);
)";

// The library, or the reason no deck can be made.
const SqliteLibrary& Sql()
{
    // Database's constructor comes here first, so a missing library is reported before any SQL
    // runs.
    if (const SqliteLibrary* sqlite = Sqlite()) return *sqlite;
    throw std::runtime_error("Cannot make the Anki collection: libsqlite3 is not installed (the package libsqlite3-0)");
}

// Owns one connection to a database in memory, which is gone once it is closed; Bytes has to be
// called before that. It cannot be copied, because two owners would close the same connection
// twice.
class Database {
public:
    Database()
    {
        if (Sql().open(":memory:", &FDb) != SQLITE_OK) Fail("open");
    }
    ~Database() { Sql().close(FDb); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // exec runs several statements from one string, which lets Schema go through in a single call.
    void Run(const char* sql)
    {
        if (Sql().exec(FDb, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
    }

    // A statement run once for each row of values bound by bind.
    template <typename Bind> void Insert(const char* sql, std::size_t rows, Bind bind)
    {
        // The statement is prepared once and reset after each row. A reset keeps the bound values,
        // so bind must set all the parameters for its row, or one left out would repeat the row
        // before. Parameters count from 1, rows from 0.
        sqlite3_stmt* statement = nullptr;
        if (Sql().prepare_v2(FDb, sql, -1, &statement, nullptr) != SQLITE_OK) Fail(sql);
        for (std::size_t row = 0; row < rows; ++row) {
            bind(statement, row);
            if (Sql().step(statement) != SQLITE_DONE) {
                // Released before Fail throws, since nothing after the throw would do it and an
                // open statement keeps the connection from closing.
                Sql().finalize(statement);
                Fail(sql);
            }
            Sql().reset(statement);
        }
        Sql().finalize(statement);
    }

    std::string Bytes()
    {
        sqlite3_int64 size = 0;
        // With flags 0 SQLite hands over a buffer of its own allocation, which the caller must
        // release with SQLite's free, not with delete; hence the copy into a string first.
        unsigned char* bytes = Sql().serialize(FDb, "main", &size, 0);
        if (!bytes) Fail("serialize");
        std::string copy(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
        Sql().free(bytes);
        return copy;
    }

private:
    // The message takes the first 40 characters of the SQL, enough to tell the statement without
    // quoting the whole Schema.
    [[noreturn]] void Fail(std::string_view what) const
    {
        throw std::runtime_error(
            "Cannot make the Anki collection (" + std::string(what.substr(0, 40)) + "): " + Sql().errmsg(FDb));
    }

    sqlite3* FDb = nullptr;
};

void BindText(sqlite3_stmt* statement, int column, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text during the call. Callers pass temporaries such
    // as conf.dump(), which are gone before Insert steps the statement. The length is given in
    // bytes, so the text needs no closing zero.
    Sql().bind_text(statement, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Fills the tables inside one transaction and takes the bytes only after COMMIT. An exception on
// the way closes the database and leaves nothing behind.
std::string Collection(const std::vector<WordEntry>& words, std::int64_t secondsNow)
{
    Database db;
    db.Run(Schema);
    db.Run("BEGIN");
    const std::int64_t milliseconds = secondsNow * 1000;
    // nextPos follows the positions given to the new cards below: three words take 1 to 3, and the
    // next card made in Anki gets 4.
    const nlohmann::json conf = {{"nextPos", words.size() + 1}, {"estTimes", true}, {"activeDecks", {DeckId}},
        {"sortType", "noteFld"}, {"timeLim", 0}, {"sortBackwards", false}, {"addToCur", true}, {"curDeck", DeckId},
        {"newBury", true}, {"newSpread", 0}, {"dueCounts", true}, {"curModel", std::to_string(ModelId)}, {"collapseTime", 1200}};
    const nlohmann::json models = {{std::to_string(ModelId), NoteType(secondsNow)}};
    const nlohmann::json decks
        = {{"1", Deck(1, "Default", secondsNow)}, {std::to_string(DeckId), Deck(DeckId, "Quillmere words", secondsNow)}};
    db.Insert("INSERT INTO col VALUES (1, ?, ?, ?, 11, 0, 0, 0, ?, ?, ?, ?, '{}')", 1, [&](sqlite3_stmt* s, std::size_t) {
        // The creation time is rounded down to the start of the day in UTC: 1,735,000,000 gives
        // 1,734,998,400. The two times after it are in milliseconds, while notes and cards take
        // theirs in seconds.
        Sql().bind_int64(s, 1, secondsNow - secondsNow % 86400);
        Sql().bind_int64(s, 2, milliseconds);
        Sql().bind_int64(s, 3, milliseconds);
        BindText(s, 4, conf.dump());
        BindText(s, 5, models.dump());
        BindText(s, 6, decks.dump());
        BindText(s, 7, DeckOptions().dump());
    });
    // Two words of one record (a list edited by hand, or of records numbered 0 before
    // the list kept numbers) are told apart by their headword and reading.
    std::vector<std::string> identities;
    // The first word of a record keeps the plain identity and a second one gets its headword and
    // reading added. If that is taken too, as for a third identical word, they are added again
    // until the identity is new. Equal ids would break the primary key and stop the export.
    std::set<std::string> taken;
    for (const WordEntry& word : words) {
        std::string identity = WordIdentity(word);
        while (!taken.insert(identity).second) identity += '\t' + word.headword + '\t' + word.reading;
        identities.push_back(identity);
    }
    db.Insert("INSERT INTO notes VALUES (?, ?, ?, ?, -1, ?, ?, ?, ?, 0, '')", words.size(), [&](sqlite3_stmt* s, std::size_t i) {
        const WordEntry& word = words[i];
        Sql().bind_int64(s, 1, NoteIdOf(identities[i]));
        BindText(s, 2, GuidOf(identities[i]));
        Sql().bind_int64(s, 3, ModelId);
        Sql().bind_int64(s, 4, secondsNow);
        // Anki stores tags with a space at both ends, as in " quillmere edict ", so that a search
        // can find a whole tag between spaces.
        BindText(s, 5, " quillmere " + Tag(word.dictionary) + " ");
        BindText(s, 6, NoteFields(word));
        // Sort field and checksum take the plain headword, without the escaping it has in the
        // first field.
        BindText(s, 7, word.headword);
        Sql().bind_int64(s, 8, FieldChecksum(word.headword));
    });
    db.Insert("INSERT INTO cards VALUES (?, ?, ?, 0, ?, -1, 0, 0, ?, 0, 0, 0, 0, 0, 0, 0, 0, '')", words.size(),
        [&](sqlite3_stmt* s, std::size_t i) {
            Sql().bind_int64(s, 1, IdOf("card\t" + identities[i]));
            // Computed from the same identity as in the notes table, which is what ties the card
            // to its note; identities must not change between the two inserts.
            Sql().bind_int64(s, 2, NoteIdOf(identities[i]));
            Sql().bind_int64(s, 3, DeckId);
            Sql().bind_int64(s, 4, secondsNow);
            Sql().bind_int64(s, 5, static_cast<std::int64_t>(i) + 1); // new cards in the list's order
        });
    db.Run("COMMIT");
    return db.Bytes();
}

// minizip's file functions over a string in memory: it writes, seeks back to finish
// each entry's header, and reads its own bytes back.
struct MemoryFile {
    std::string bytes;
    // Where the next read or write starts. A seek may set it past the end, and a write there fills
    // the gap with zeros.
    std::size_t position = 0;
};

// The functions keep the address of file, so it has to stay in place until the zip is closed.
// Opening ignores the name and returns that address as the stream, which the other functions then
// get back. The lambdas capture nothing, as they must to become plain C function pointers.
zlib_filefunc64_def MemoryFunctions(MemoryFile& file)
{
    zlib_filefunc64_def functions{};
    functions.opaque = &file;
    functions.zopen64_file = [](voidpf opaque, const void*, int) -> voidpf { return opaque; };
    functions.zread_file = [](voidpf, voidpf stream, void* buffer, uLong size) -> uLong {
        auto& memory = *static_cast<MemoryFile*>(stream);
        // A read stops at the end of the bytes: with 10 bytes and position 8, a request for 4
        // returns 2.
        const std::size_t got = std::min<std::size_t>(size, memory.bytes.size() - std::min(memory.position, memory.bytes.size()));
        std::memcpy(buffer, memory.bytes.data() + memory.position, got);
        memory.position += got;
        return static_cast<uLong>(got);
    };
    functions.zwrite_file = [](voidpf, voidpf stream, const void* buffer, uLong size) -> uLong {
        auto& memory = *static_cast<MemoryFile*>(stream);
        // Grows only when the write reaches past the end. A header rewritten after a seek back
        // replaces its own bytes and leaves what follows in place.
        if (memory.position + size > memory.bytes.size()) memory.bytes.resize(memory.position + size);
        std::memcpy(memory.bytes.data() + memory.position, buffer, size);
        memory.position += size;
        return size;
    };
    functions.ztell64_file = [](voidpf, voidpf stream) -> ZPOS64_T { return static_cast<MemoryFile*>(stream)->position; };
    functions.zseek64_file = [](voidpf, voidpf stream, ZPOS64_T offset, int origin) -> long {
        auto& memory = *static_cast<MemoryFile*>(stream);
        const std::size_t base = origin == ZLIB_FILEFUNC_SEEK_CUR ? memory.position
            : origin == ZLIB_FILEFUNC_SEEK_END                    ? memory.bytes.size()
                                                                  : 0;
        // The offset is unsigned, so a step back arrives as a very large number; the sum wraps
        // round to the right position.
        memory.position = base + static_cast<std::size_t>(offset);
        return 0;
    };
    // Nothing is released here, because Zip still returns the bytes after minizip has closed the
    // stream.
    functions.zclose_file = [](voidpf, voidpf) -> int { return 0; };
    functions.zerror_file = [](voidpf, voidpf) -> int { return 0; };
    return functions;
}

std::string Zip(const std::vector<std::pair<const char*, std::string>>& entries)
{
    const MinizipLibrary* minizip = Minizip();
    if (!minizip) throw std::runtime_error("Cannot make the Anki deck's zip: minizip is not installed (the package libminizip1)");
    MemoryFile file;
    zlib_filefunc64_def functions = MemoryFunctions(file);
    // The name is just passed to the open function above, which ignores it; no such file is made
    // on disk.
    zipFile zip = minizip->openZip("deck.apkg", APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zip) throw std::runtime_error("Cannot make the Anki deck's zip");
    bool written = true;
    for (const auto& [name, bytes] : entries) {
        // All zero, so no clock time goes into the entry.
        zip_fileinfo info{};
        // After a failure the && chain skips the remaining calls, for this entry and those after
        // it.
        written = written
            && minizip->openNewFileInZip(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0)
                == ZIP_OK
            && minizip->writeInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK
            && minizip->closeFileInZip(zip) == ZIP_OK;
    }
    // closeZip stands on the left so that it runs even after a failure, for it releases the
    // handle. It also writes the zip's central directory, so the bytes are complete only after it.
    written = minizip->closeZip(zip, nullptr) == ZIP_OK && written;
    if (!written) throw std::runtime_error("Cannot write the Anki deck's zip");
    return file.bytes;
}

} // namespace

// The id of the note that AnkiDeck makes for this word. Of several words sharing one record, that
// holds for the first in the list, as Collection extends the identity of the later ones.
std::int64_t AnkiNoteId(const WordEntry& word) { return NoteIdOf(WordIdentity(word)); }

std::string AnkiDeck(const std::vector<WordEntry>& words, std::int64_t secondsNow)
{
    // Anki looks for the collection under this name. "media" maps file names to media files, and
    // the empty object says there are none. A failure in either step throws, so the caller never
    // gets part of a deck.
    return Zip({{"collection.anki2", Collection(words, secondsNow)}, {"media", "{}"}});
}
