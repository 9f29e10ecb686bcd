#pragma once
// The companion's --words output: the word list a line a word, in the dictionary's
// own line form with where the word came from, or one JSON object a line (--json).

#include "core/app/word_list.h"

/// "猫 [ねこ] /cat/  (edict 1, neko, 2025-01-02)": headword, reading and glosses as a
/// record writes them, then the dictionary and record, the keyword and the date.
class WordTextPrinter final : public WordSink {
public:
    void Take(const WordEntry& word) override;
    void End(std::int32_t) override {}
};

class WordJsonPrinter final : public WordSink {
public:
    void Take(const WordEntry& word) override;
    void End(std::int32_t) override {}
};
