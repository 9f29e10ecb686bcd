#pragma once
// A control's key-down handler: sees every key pressed in the control, after the
// window's key preview, and decides whether the control still gets it.

#include <QObject>

#include <functional>

class KeyDownFilter final : public QObject {
public:
    /// handler gets the key and the modifiers and returns true when it has used the
    /// key up, so that the control does not get it.
    using Handler = std::function<bool(int Key, Qt::KeyboardModifiers Shift)>;

    KeyDownFilter(QObject* control, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler FHandler;
};
