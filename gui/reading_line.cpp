// A sentence shown as a learner reads it.
#include "gui/reading_line.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Lays a sentence's words out in wrapping rows, paints them and moves a current word by key and
// mouse. SetWords, SetPitchAsNumbers and resizeEvent fill FPlaced through Layout; painting and
// clicks then read it by the same index as FWords, so a change to the words, the pitch style or
// the width needs a new layout. WordWidth measures what PaintWord draws, and the two must use the
// same fonts and texts. Keys and clicks change the current word through SetCurrent, which repaints
// and sends CurrentChanged.
QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A sentence to read is set larger than the result list; the furigana and the pitch
// at about half its size, which is as small as kana stay legible.
constexpr int TextPixels = 24;
constexpr int SmallPixels = 12;
constexpr int WordGap = 8;
// Used in Layout as the space before a grammatical word, in place of WordGap.
constexpr int GrammaticalGap = 3; // a particle stands close to the word it follows
constexpr int PitchRise = 3; // the pitch line stands this far above its morae

// Only the size differs from the given font, so furigana and pitch keep the family of the words.
QFont Smaller(const QFont& font)
{
    QFont small = font;
    small.setPixelSize(SmallPixels);
    return small;
}

} // namespace

ReadingLine::ReadingLine(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReadingLine"));
    // A plain QWidget takes no focus, and without it the arrow keys would not arrive here.
    setFocusPolicy(Qt::StrongFocus);
    QFont large = font();
    // Set on the widget itself, so that font() gives the large size wherever words are measured or
    // drawn.
    large.setPixelSize(TextPixels);
    setFont(large);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Makes a surrounding layout ask heightForWidth, since a narrower line needs more rows.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Replaces the words and makes the first one current. With no words the final call changes nothing
// and CurrentChanged is not sent.
void ReadingLine::SetWords(std::vector<ReadWord> words)
{
    FWords = std::move(words);
    // Cleared first, or SetCurrent(0) would take word 0 of the new sentence for the old word 0 and
    // return without a signal.
    FCurrent = -1;
    // Laid out here because new words do not always change the widget's size, and then no
    // resizeEvent would do it.
    FPlaced = Layout(width());
    updateGeometry();
    update();
    SetCurrent(FWords.empty() ? -1 : 0);
}

void ReadingLine::SetCurrent(int word)
{
    // With three words, -1 to 2 are accepted; the rest, and the word already current, are ignored
    // without a signal. The cast keeps the comparison signed: against an unsigned size, -1 would
    // count as a huge number and be refused.
    if (word < -1 || word >= static_cast<int>(FWords.size()) || word == FCurrent) return;
    FCurrent = word;
    update();
    emit CurrentChanged(word);
}

// A number and a row of morae differ in width, so the words are placed anew and not just
// repainted.
void ReadingLine::SetPitchAsNumbers(bool numbers)
{
    FPitchAsNumbers = numbers;
    FPlaced = Layout(width());
    updateGeometry();
    update();
}

// The text under a word, for both measuring and drawing. As a number, nucleus 2 gives "[2]", and a
// word without an accent or without high morae gives nothing; otherwise the morae are joined.
QString ReadingLine::PitchText(const ReadWord& word) const
{
    if (FPitchAsNumbers)
        return word.morpheme.accent && !word.high.empty() ? QString("[%1]").arg(word.morpheme.accent->nucleus) : QString();
    QString morae;
    for (const std::string& mora : word.morae) morae += FromUtf8(mora);
    return morae;
}

// The widest of the three lines decides. A 24 pixel kanji under a 36 pixel reading counts 36, a 24
// pixel kana part after it makes 60; a surface of 48 and a pitch text of 50 then leave the word at
// 60.
int ReadingLine::WordWidth(const ReadWord& word) const
{
    const QFontMetrics big(font());
    const QFontMetrics small(Smaller(font()));
    int furigana = 0;
    for (const FuriganaPart& part : word.furigana)
        furigana += std::max(big.horizontalAdvance(FromUtf8(part.text)), small.horizontalAdvance(FromUtf8(part.reading)));
    return std::max({furigana, big.horizontalAdvance(FromUtf8(word.morpheme.surface)), small.horizontalAdvance(PitchText(word))});
}

// Rows of words, each row as high as furigana, the word and the pitch; a row ends where
// the next word would not fit.
std::vector<ReadingLine::Placed> ReadingLine::Layout(int width) const
{
    // Two small lines, one large, and 11 pixels more: PaintWord puts 5 of them above the pitch
    // text, and 6 remain below it.
    const int rowHeight = QFontMetrics(Smaller(font())).height() * 2 + QFontMetrics(font()).height() + PitchRise + 8;
    std::vector<Placed> placed;
    int x = WordGap, y = 2;
    for (const ReadWord& word : FWords) {
        const int wordWidth = WordWidth(word);
        const int gap = word.grammatical ? GrammaticalGap : WordGap;
        // A row wraps only once something stands in it, so a word wider than the widget is still
        // placed, alone at the row's start. In a width of 100 with x at 58, a word of 40 needs 58
        // + 8 + 40 = 106 and wraps, while a particle of 20 needs 58 + 3 + 20 = 81 and stays.
        if (x > WordGap && x + gap + wordWidth > width) {
            x = WordGap;
            y += rowHeight;
        } else if (x > WordGap) {
            x += gap;
        }
        placed.push_back({QRect(x, y, wordWidth, rowHeight), wordWidth});
        x += wordWidth;
    }
    return placed;
}

// Tries out a width without touching FPlaced, which must keep to the real width. With no words it
// still asks for two large lines.
int ReadingLine::heightForWidth(int width) const
{
    const std::vector<Placed> placed = Layout(width);
    return placed.empty() ? QFontMetrics(font()).height() * 2 : placed.back().box.bottom() + 4;
}

QSize ReadingLine::sizeHint() const { return QSize(480, heightForWidth(480)); }

void ReadingLine::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FPlaced = Layout(width());
}

void ReadingLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    for (std::size_t i = 0; i < FWords.size() && i < FPlaced.size(); ++i)
        PaintWord(painter, FWords[i], FPlaced[i], static_cast<int>(i) == FCurrent);
}

void ReadingLine::PaintWord(QPainter& painter, const ReadWord& word, const Placed& placed, bool current) const
{
    const QFont small = Smaller(font());
    const QFontMetrics bigMetrics(font());
    const QFontMetrics smallMetrics(small);
    const int furiganaTop = placed.box.top();
    const int surfaceTop = furiganaTop + smallMetrics.height();
    const int pitchTop = surfaceTop + bigMetrics.height() + PitchRise + 2;
    if (current) painter.fillRect(placed.box, palette().highlight());
    // The current word's colour goes before the quieter one of grammatical words, which would be
    // hard to read on the highlight.
    const QColor ink = current ? palette().highlightedText().color()
        : word.grammatical     ? palette().color(QPalette::Disabled, QPalette::Text)
                               : palette().text().color();
    painter.setPen(ink);
    // Each part of the word with its furigana centred over it.
    int x = placed.box.left();
    for (const FuriganaPart& part : word.furigana) {
        const QString text = FromUtf8(part.text);
        const QString reading = FromUtf8(part.reading);
        // The same maximum as in WordWidth, so the parts together never run past the word's box.
        const int partWidth = std::max(bigMetrics.horizontalAdvance(text), smallMetrics.horizontalAdvance(reading));
        painter.setFont(small);
        painter.drawText(QRect(x, furiganaTop, partWidth, smallMetrics.height()), Qt::AlignHCenter, reading);
        painter.setFont(font());
        painter.drawText(QRect(x, surfaceTop, partWidth, bigMetrics.height()), Qt::AlignHCenter, text);
        x += partWidth;
    }
    // The reading's morae under the word, a line over the high ones that drops where
    // the pitch falls.
    painter.setFont(small);
    const QString pitch = PitchText(word);
    painter.drawText(QRect(placed.box.left(), pitchTop, placed.box.width(), smallMetrics.height()), Qt::AlignLeft, pitch);
    // Past this point high has entries, and morae and high are walked by one index, so high must
    // be at least as long as morae.
    if (FPitchAsNumbers || word.high.empty()) return;
    int moraX = placed.box.left();
    const int highY = pitchTop - PitchRise + 1;
    const int lowY = pitchTop + smallMetrics.height() - 1;
    for (std::size_t i = 0; i < word.morae.size(); ++i) {
        const int moraWidth = smallMetrics.horizontalAdvance(FromUtf8(word.morae[i]));
        if (word.high[i]) {
            painter.drawLine(moraX, highY, moraX + moraWidth, highY);
            // The line drops where the next entry is low. With low, high, low it drops after the
            // second mora. A last high mora has no next entry, so the nucleus decides: 0 stays
            // level, any other drops.
            const bool falls = i + 1 < word.high.size() ? !word.high[i + 1] : word.morpheme.accent->nucleus != 0;
            if (falls) painter.drawLine(moraX + moraWidth, highY, moraX + moraWidth, lowY);
        }
        moraX += moraWidth;
    }
}

// Without words last is -1: Left asks for 0, which SetCurrent refuses, and Right and End ask for
// -1, which is current already.
void ReadingLine::keyPressEvent(QKeyEvent* event)
{
    const int last = static_cast<int>(FWords.size()) - 1;
    switch (event->key()) {
    case Qt::Key_Left:
        SetCurrent(std::max(0, FCurrent - 1));
        break;
    case Qt::Key_Right:
        SetCurrent(std::min(last, FCurrent + 1));
        break;
    case Qt::Key_Home:
        SetCurrent(last >= 0 ? 0 : -1);
        break;
    case Qt::Key_End:
        SetCurrent(last);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (FCurrent >= 0) emit Activated(FCurrent);
        break;
    default:
        // The base class leaves the event ignored, so that it goes on to the parent widget; the
        // return skips the accept below, which would stop it here.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ReadingLine::mousePressEvent(QMouseEvent* event)
{
    // The boxes are as high as the row, so a click on the furigana or the pitch counts too. A
    // click in a gap leaves the current word as it is.
    for (std::size_t i = 0; i < FPlaced.size(); ++i)
        if (FPlaced[i].box.contains(event->position().toPoint())) SetCurrent(static_cast<int>(i));
    setFocus();
}
