#include "gui/base_form.h"

#include "gui/application.h"
#include "gui/window_frame.h"
#include "gui/window_rules.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>

namespace {

const QString DesignFace = QStringLiteral("ＭＳ ゴシック");

// Without a substitution fontconfig offers a proportional Latin face and borrows the
// Japanese glyphs piecemeal; one fixed-pitch Japanese face keeps columns aligned. The
// first of them installed is also named first in the window's font: asked for the
// design's face first, Qt has fontconfig sort every font for it before it tries the
// substitutes, 1.4 M instructions before the first paint, to end at the same face.
const QString& FirstSubstitute()
{
    static const QString first = [] {
        const QStringList candidates = {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
            QStringLiteral("VL Gothic"), QStringLiteral("TakaoGothic")};
        const QStringList installed = QFontDatabase::families();
        QString found;
        for (const QString& face : candidates) {
            if (!installed.contains(face)) continue;
            QFont::insertSubstitution(DesignFace, face);
            if (found.isEmpty()) found = face;
        }
        return found;
    }();
    return first;
}

} // namespace

QFont T_BaseForm::WindowFont()
{
    const QString& substitute = FirstSubstitute();
    QFont font(substitute.isEmpty() ? QStringList{DesignFace} : QStringList{substitute, DesignFace});
    font.setPixelSize(13);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

T_BaseForm::T_BaseForm(const QString& designCaption, QWidget* parent) : QDialog(parent), FDesignCaption(designCaption)
{
    setFont(WindowFont());
    setWindowTitle(designCaption);
    new KeyPreview(this, [this](int& Key, Qt::KeyboardModifiers Shift) { FormKeyDown(Key, Shift); });
}

void T_BaseForm::FormCreate() { setWindowTitle(ApplicationTitle() + QLatin1Char('-') + FDesignCaption); }

void T_BaseForm::FormKeyDown(int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Escape) close();
}

// The first show centres the window over the main window, or over the screen while
// there is none yet; the main window is its own reference and so keeps its place.
void T_BaseForm::showEvent(QShowEvent* event)
{
    if (!FPlaced) {
        FPlaced = true;
        CentreOverMainForm(*this);
    }
    QDialog::showEvent(event);
}

// The first place is measured without the window manager's frame, which exists only
// once the shown window has been framed, as it has by its first paint: a title bar that
// then lies above the screen (a frame taller than the place allowed for, as under
// another scale factor) could not be dragged back. So at the first paint the framed
// window is kept inside the screen, once: later moves are the user's.
void T_BaseForm::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (!FPlaced || FFramed) return;
    FFramed = true;
    if (const std::optional<QRect> frame = WindowManagerFrame(*this)) KeepFrameOnScreen(*this, *frame);
}

// Esc is the key preview's business: the dialog's own reaction (reject) must not
// close windows that keep Esc for themselves.
void T_BaseForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
