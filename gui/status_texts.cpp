// Status texts and text sizes.
#include "gui/status_texts.h"

#include "core/os/system_calls.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <array>

namespace {

// Commas go in from the right, so an insertion never shifts the places still to come: 267381 gets
// one at 3, and the loop stops at 0 so that none leads the number.
QString WithThousands(std::size_t number)
{
    QString digits = QString::number(number);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, u',');
    return digits;
}

// The sizes a font menu offers: single points while small, wider steps as they grow.
constexpr std::array<int, 13> TextSizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 32};

} // namespace

QString CountText(std::size_t listed, std::size_t total)
{
    if (total > listed) return WithThousands(listed) + QStringLiteral(" of ") + WithThousands(total);
    return WithThousands(listed);
}

QString DictionaryText(std::size_t records, const QString& date)
{
    if (records == 0) return QStringLiteral("no dictionary");
    return WithThousands(records) + QStringLiteral(" records \u00B7 ") + date;
}

QString ModifiedDate(const std::string& fileName)
{
    struct stat entry {};
    if (SystemCalls.stat(fileName.c_str(), &entry) != 0) return {};
    return QDateTime::fromSecsSinceEpoch(entry.st_mtime).toString(QStringLiteral("yyyy-MM-dd"));
}

QString IndexingNote() { return QCoreApplication::translate("StatusTexts", " · 索引を作成中：通常検索の結果です"); }

QColor WarningColour(const QPalette& palette)
{
    // Lightness runs from 0 to 255; below the middle the window counts as dark and gets the paler
    // red.
    return palette.color(QPalette::Window).lightness() < 128 ? QColor(255, 110, 110) : QColor(180, 0, 0);
}

int NextTextSize(int points, int step)
{
    if (step > 0) {
        // The first size strictly above points: 12 and 13 both go to 14, while 32 finds none and
        // stays.
        const auto larger = std::upper_bound(TextSizes.begin(), TextSizes.end(), points);
        return larger == TextSizes.end() ? LargestTextSize : *larger;
    }
    // The size before the first one not below points: 14 and 13 both give 12, 8 stays 8, and 40
    // comes down to 32.
    const auto notSmaller = std::lower_bound(TextSizes.begin(), TextSizes.end(), points);
    return notSmaller == TextSizes.begin() ? SmallestTextSize : *(notSmaller - 1);
}
