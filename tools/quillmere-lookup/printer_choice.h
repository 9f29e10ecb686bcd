#pragma once
// The printers the companion's options choose, in one place: the result lines in UTF-8
// or Shift_JIS (--raw), or JSON Lines (--json), for hits, kanji and words alike.

#include "core/app/word_list.h"
#include "core/dictionary/hit.h"
#include "core/kanji/kanji_dictionary.h"
#include "core/language/japanese_analyser.h"

#include <memory>
#include <optional>
#include <string>

struct PrintForm {
    bool json = false;
    /// The result lines as Shift_JIS bytes.
    bool raw = false;
    /// What gives a JSON hit the pitch accent of its entry; none for none.
    const JapaneseAnalyser* accents = nullptr;
};

/// For one keyword of a batch: its line as read (UTF-8), and why it could not be
/// searched, when it could not; the JSON objects name them.
struct BatchQuery {
    std::string line;
    std::string failure;
};

/// The printer of a search's hits; keyword (EUC-JP) is the one searched, for the note
/// of a deinflected hit.
std::unique_ptr<HitSink> HitPrinter(
    const PrintForm& form, const std::string& keyword, const std::optional<BatchQuery>& query = {});
std::unique_ptr<KanjiSink> KanjiPrinter(const PrintForm& form);
std::unique_ptr<WordSink> WordPrinter(const PrintForm& form);
