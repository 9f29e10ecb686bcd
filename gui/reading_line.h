#pragma once
// A sentence shown as a learner reads it: its words in a row that wraps, furigana
// over each word's kanji, the word's pitch over its reading (a line over the high
// morae that drops after the nucleus, or the nucleus as a number), particles and
// endings set apart in a quieter colour. One word is the current one; the arrows,
// Home, End and the mouse move along the words, Enter asks for the current one.

#include "core/language/read_word.h"

#include <QWidget>

#include <vector>

class ReadingLine final : public QWidget {
    Q_OBJECT

public:
    explicit ReadingLine(QWidget* parent = nullptr);

    /// The words shown, the first of them current.
    void SetWords(std::vector<ReadWord> words);
    const std::vector<ReadWord>& Words() const { return FWords; }
    /// The current word's place in Words(); -1 when there is none.
    int Current() const { return FCurrent; }
    void SetCurrent(int word);
    /// The pitch as the nucleus's number ([0], [2]) rather than drawn.
    void SetPitchAsNumbers(bool numbers);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void CurrentChanged(int word);
    void Activated(int word);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where each word stands once laid out in a width.
    struct Placed {
        QRect box;
        int surfaceWidth;
    };
    std::vector<Placed> Layout(int width) const;
    int WordWidth(const ReadWord& word) const;
    QString PitchText(const ReadWord& word) const;
    void PaintWord(QPainter& painter, const ReadWord& word, const Placed& placed, bool current) const;

    std::vector<ReadWord> FWords;
    std::vector<Placed> FPlaced;
    int FCurrent = -1;
    bool FPitchAsNumbers = false;
};
