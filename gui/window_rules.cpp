#include "gui/window_rules.h"

#include "gui/application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

void CentreOverMainForm(QWidget& window)
{
    const QWidget* main = ApplicationMainForm();
    const QRect reference = main ? QRect(main->pos(), main->size()) : window.screen()->geometry();
    const int left = reference.left() + (reference.width() - window.width()) / 2;
    const int top = reference.top() + (reference.height() - window.height()) / 2;
    window.move(std::max(left, 0), std::max(top, 0));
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
