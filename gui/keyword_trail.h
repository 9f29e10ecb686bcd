#pragma once
// The searches of this run in the order they were made, for going back and forward
// through them as a browser goes through pages: a new search after going back
// drops the searches that lay ahead.

#include <QString>

#include <optional>
#include <vector>

class KeywordTrail {
public:
    /// A search of keyword: it becomes the current place, unless it is that already.
    void Visit(const QString& keyword);
    /// The keyword before the current one, which becomes current; nothing at the start.
    std::optional<QString> Back();
    /// The keyword after the current one, which becomes current; nothing at the end.
    std::optional<QString> Forward();
    bool CanGoBack() const { return FAt > 0; }
    bool CanGoForward() const { return FAt + 1 < FKeywords.size(); }

private:
    std::vector<QString> FKeywords;
    std::size_t FAt = 0; // the current keyword, when there is one
};
