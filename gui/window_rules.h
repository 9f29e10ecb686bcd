#pragma once
// Two rules the program's windows share: every key reaches the window before the
// focused control (key preview), and a window is centred over the main window when
// it is first shown.

#include <QObject>
#include <QRect>
#include <Qt>

#include <functional>

class QWidget;

/// Centres window over the application's main window, or over the screen while there
/// is none yet; a negative left or top edge becomes 0. The main window is its own
/// reference and so keeps its place, but is kept inside the screen's available area.
void CentreOverMainForm(QWidget& window);
/// wanted, made to fit into available and moved into it: bounds from a settings file
/// may be anything, and a window off the screen or larger than it is lost to its user.
QRect KeepOnScreen(const QRect& wanted, const QRect& available);
/// Keeps window, whose frame is frame, inside its screen's available area: smaller
/// where it must be, then moved in.
void KeepFrameOnScreen(QWidget& window, const QRect& frame);

/// Hands every key pressed in a window to its key-down handler before the focused
/// control gets it. The handler's Key is the key code; changing it changes nothing.
class KeyPreview final : public QObject {
public:
    using Handler = std::function<void(int& Key, Qt::KeyboardModifiers Shift)>;

    KeyPreview(QWidget* window, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FWindow;
    Handler FHandler;
};
