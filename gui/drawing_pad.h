#pragma once
// A square to draw a kanji in with the mouse or a pen, stroke by stroke in order; each
// stroke that ends is announced, so that the candidates can follow the drawing.

#include "core/kanji/handwriting.h"

#include <QWidget>

#include <vector>

class DrawingPad final : public QWidget {
    Q_OBJECT

public:
    explicit DrawingPad(QWidget* parent = nullptr);

    /// The strokes so far, in the pad's pixels from its top left corner.
    const std::vector<Stroke>& Strokes() const { return FStrokes; }
    /// The side of the square the strokes are drawn in.
    double Side() const;
    void UndoStroke();
    void Clear();

signals:
    /// A stroke was added, taken back, or all were cleared.
    void StrokesChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::vector<Stroke> FStrokes;
    bool FDrawing = false;
};
