// Mouse events carry a pen's too (Qt turns unhandled tablet events into them), so one
// path serves both. The pad paints from the palette: its base, a faint cross that
// halves it each way, and the strokes in the text colour.
#include "gui/drawing_pad.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

StrokePoint PointOf(const QMouseEvent& event) { return {event.position().x(), event.position().y()}; }

} // namespace

DrawingPad::DrawingPad(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DrawingPad"));
    // Square, so that a kanji keeps its proportions; the size of some lines of text.
    const int side = fontMetrics().height() * 18;
    setFixedSize(side, side);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setToolTip(QStringLiteral("Draw the kanji here, stroke by stroke in order"));
}

double DrawingPad::Side() const { return std::max(width(), height()); }

void DrawingPad::UndoStroke()
{
    if (FStrokes.empty()) return;
    FStrokes.pop_back();
    FDrawing = false;
    update();
    emit StrokesChanged();
}

void DrawingPad::Clear()
{
    if (FStrokes.empty()) return;
    FStrokes.clear();
    FDrawing = false;
    update();
    emit StrokesChanged();
}

void DrawingPad::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    QColor guide = palette().color(QPalette::Text);
    guide.setAlphaF(0.15);
    painter.setPen(QPen(guide, 1, Qt::DashLine));
    painter.drawLine(width() / 2, 0, width() / 2, height());
    painter.drawLine(0, height() / 2, width(), height() / 2);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Text), std::max(3.0, Side() / 60), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const Stroke& stroke : FStrokes) {
        if (stroke.size() == 1) {
            painter.drawPoint(QPointF(stroke[0].x, stroke[0].y));
            continue;
        }
        QPainterPath path(QPointF(stroke[0].x, stroke[0].y));
        for (std::size_t i = 1; i < stroke.size(); ++i) path.lineTo(stroke[i].x, stroke[i].y);
        painter.drawPath(path);
    }
}

void DrawingPad::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    FStrokes.push_back({PointOf(*event)});
    FDrawing = true;
    update();
}

void DrawingPad::mouseMoveEvent(QMouseEvent* event)
{
    if (!FDrawing || !(event->buttons() & Qt::LeftButton)) return;
    const StrokePoint point = PointOf(*event);
    const StrokePoint& last = FStrokes.back().back();
    if (std::abs(point.x - last.x) + std::abs(point.y - last.y) < 2) return; // a jitter of the hand
    FStrokes.back().push_back(point);
    update();
}

void DrawingPad::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !FDrawing) return;
    FDrawing = false;
    const StrokePoint point = PointOf(*event);
    const StrokePoint& last = FStrokes.back().back();
    if (point.x != last.x || point.y != last.y) FStrokes.back().push_back(point);
    update();
    emit StrokesChanged();
}
