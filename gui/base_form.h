#pragma once
// The base of the program's own windows: one font, a caption that begins with the
// application title, Esc closing the window (every key reaches the window before the
// focused control), and centring over the main window at the first show.
//
// Handlers are named after the window and its event. A derived window calls FormCreate
// at the end of its constructor and FormDestroy at the start of its destructor; one
// that overrides them calls the base versions itself (create first, destroy last).

#include <QDialog>

class T_BaseForm : public QDialog {
    Q_OBJECT

public:
    explicit T_BaseForm(const QString& designCaption, QWidget* parent = nullptr);

    /// The face the windows ask for; where it is not installed, an installed
    /// fixed-pitch Japanese face stands in for it.
    static QFont WindowFont();

protected:
    virtual void FormCreate();
    virtual void FormDestroy() {}
    /// Key is the key code, left unchanged: the focused control still gets the key.
    virtual void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift);

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString FDesignCaption;
    bool FPlaced = false;
    bool FFramed = false;
};
