/*
 * Keeps the keywords in a list with an index to the current one.
 */
#include "gui/keyword_trail.h"

void KeywordTrail::Visit(const QString& keyword)
{
    if (!FKeywords.empty() && FKeywords[FAt] == keyword) return;
    // After A, B, C and one step back, visiting D drops C and leaves A, B, D.
    if (!FKeywords.empty()) FKeywords.resize(FAt + 1);
    FKeywords.push_back(keyword);
    FAt = FKeywords.size() - 1;
}

std::optional<QString> KeywordTrail::Back()
{
    if (!CanGoBack()) return std::nullopt;
    return FKeywords[--FAt];
}

std::optional<QString> KeywordTrail::Forward()
{
    if (!CanGoForward()) return std::nullopt;
    return FKeywords[++FAt];
}
