/*
 * Passes a control's key presses to a handler, whose true result stops the event there; other
 * events go through untouched.
 */
#include "gui/key_down_filter.h"

#include <QKeyEvent>

KeyDownFilter::KeyDownFilter(QObject* control, Handler handler) : QObject(control), FHandler(std::move(handler))
{
    // As the control's child, the filter is deleted along with it.
    control->installEventFilter(this);
}

bool KeyDownFilter::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return FHandler(key->key(), key->modifiers());
}
