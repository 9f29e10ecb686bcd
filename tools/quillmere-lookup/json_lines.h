#pragma once
// The companion's --json output: one JSON object a hit, a line each (JSON Lines), in
// UTF-8, with no separator or count. In a batch, every object names the keyword it
// answers, and one more closes each answer with its count.

#include "core/dictionary/hit.h"
#include "core/language/japanese_analyser.h"

#include <optional>
#include <string>

class JsonLinePrinter final : public HitSink {
public:
    /// accents, when given, gives each hit the pitch accent of its first headword read
    /// as its first reading, where the analyser's dictionary knows it.
    explicit JsonLinePrinter(const JapaneseAnalyser* accents = nullptr) : FAccents(accents) {}
    /// For one keyword of a batch: query is its line as read (UTF-8); error says why
    /// the line could not be searched, when it could not.
    JsonLinePrinter(std::string query, std::string error, const JapaneseAnalyser* accents = nullptr)
        : FQuery(std::move(query)), FError(std::move(error)), FAccents(accents)
    {}

    /// Prints the hit's dictionary (when several are searched), record number, text, tier, fields, its pitch accent
    /// where known, what it was matched by where that is not the keyword, and a ranked hit's score and its parts.
    void Take(const Hit& hit) override;
    /// In a batch, {"query": …, "count": N}, and the error when there was one.
    void End(std::int32_t count) override;

private:
    std::optional<std::string> FQuery;
    std::string FError;
    const JapaneseAnalyser* FAccents = nullptr;
};
