#pragma once
// The texts of the status line's count field and the steps of the text size.

#include <QColor>
#include <QPalette>
#include <QString>

#include <cstddef>
#include <string>

/// "200 of 3,214" when the limit cut the list, else "186".
QString CountText(std::size_t listed, std::size_t total);
/// "267,381 records · 2021-02-03", or "no dictionary" when there are no records.
QString DictionaryText(std::size_t records, const QString& date);
/// The day fileName last changed, "2021-02-03" in local time: a dictionary's date
/// where its header names none. Empty when the system cannot tell.
QString ModifiedDate(const std::string& fileName);
/// What the count field adds while SMART SEARCH is answered by the plain search, its
/// index being built meanwhile.
QString IndexingNote();
/// A red that reads on the palette's window colour, light or dark.
QColor WarningColour(const QPalette& palette);

inline constexpr int SmallestTextSize = 8;
inline constexpr int LargestTextSize = 32;
/// The text size a step up (+1) or down (-1) from points, within 8 to 32.
int NextTextSize(int points, int step);
