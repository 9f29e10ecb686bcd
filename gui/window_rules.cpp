#include "gui/window_rules.h"

#include "gui/application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QRect KeepOnScreen(const QRect& wanted, const QRect& available)
{
    const int width = std::clamp(wanted.width(), 1, std::max(available.width(), 1));
    const int height = std::clamp(wanted.height(), 1, std::max(available.height(), 1));
    const int left = std::clamp(wanted.left(), available.left(), available.left() + available.width() - width);
    const int top = std::clamp(wanted.top(), available.top(), available.top() + available.height() - height);
    return {left, top, width, height};
}

// Both the reference and the window are measured with their frames, as move() places
// a window by its frame.
void CentreOverMainForm(QWidget& window)
{
    const QWidget* main = ApplicationMainForm();
    const QRect reference = main ? main->frameGeometry() : window.screen()->geometry();
    const QSize size = window.frameGeometry().size();
    const int left = reference.left() + (reference.width() - size.width()) / 2;
    const int top = reference.top() + (reference.height() - size.height()) / 2;
    window.move(std::max(left, 0), std::max(top, 0));
    if (&window == main) {
        const QRect kept = KeepOnScreen(QRect(window.pos(), size), window.screen()->availableGeometry());
        if (kept.size() != size) window.resize(window.size() - (size - kept.size()));
        window.move(kept.topLeft());
    }
}

void KeepFrameOnScreen(QWidget& window, const QRect& frame)
{
    const QRect kept = KeepOnScreen(frame, window.screen()->availableGeometry());
    if (kept == frame) return;
    if (kept.size() != frame.size()) window.resize(window.size() - (frame.size() - kept.size()));
    // The window is moved by its own place as far as its frame must go: Qt may not know
    // the frame yet, and would put the window where the frame is meant to be.
    window.windowHandle()->setPosition(window.geometry().topLeft() + (kept.topLeft() - frame.topLeft()));
}

KeyPreview::KeyPreview(QWidget* window, Handler handler) : QObject(window), FWindow(window), FHandler(std::move(handler))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() { qApp->removeEventFilter(this); }

// The application sees each key once for every widget it travels to; only its first
// stop, the focused widget (or the window itself), counts.
bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !FWindow->isVisible()) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != FWindow) return false;
    QWidget* focus = QApplication::focusWidget();
    if (widget != (focus && focus->window() == FWindow ? focus : FWindow)) return false;
    int key = static_cast<QKeyEvent*>(event)->key();
    FHandler(key, static_cast<QKeyEvent*>(event)->modifiers());
    return false;
}
