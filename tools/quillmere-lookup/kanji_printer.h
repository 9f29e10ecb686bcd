#pragma once
// The companion's --kanji output: each kanji's entry as a short block of text, or as
// one JSON object a line (with --json), in UTF-8.

#include "core/kanji/kanji_dictionary.h"

/// The kanji and its figures on one line, then its readings and meanings indented
/// beneath; an empty line between two kanji.
class KanjiTextPrinter final : public KanjiSink {
public:
    void Take(const KanjiEntry& entry) override;
    void End(std::int32_t) override {}

private:
    bool FFirst = true;
};

class KanjiJsonPrinter final : public KanjiSink {
public:
    /// Every field, null where the dictionary gives no figure.
    void Take(const KanjiEntry& entry) override;
    void End(std::int32_t) override {}
};
