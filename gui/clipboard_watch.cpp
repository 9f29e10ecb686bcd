// The clipboard watcher.
#include "gui/clipboard_watch.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The text selected in the box that has the focus, lines joined by LF.
QString FocusedSelection()
{
    QWidget* focus = QApplication::focusWidget();
    if (const auto* edit = qobject_cast<QPlainTextEdit*>(focus))
        return edit->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    if (const auto* line = qobject_cast<QLineEdit*>(focus)) return line->selectedText();
    return {};
}

} // namespace

ClipboardWatch::ClipboardWatch(QObject* parent) : QObject(parent)
{
    connect(QApplication::clipboard(), &QClipboard::changed, this, &ClipboardWatch::Changed);
}

void ClipboardWatch::SetActive(bool active)
{
    FActive = active;
    FLast.clear();
}

bool ClipboardWatch::IsLookup(const QString& text)
{
    if (text.isEmpty() || text.size() > MostCharacters) return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Kana (with the prolonged sound mark and iteration marks) and CJK ideographs.
        if ((u >= 0x3041 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF)
            || (u >= 0xFF66 && u <= 0xFF9F))
            return true;
    }
    return false;
}

void ClipboardWatch::Changed(QClipboard::Mode mode)
{
    if (!FActive || mode == QClipboard::FindBuffer) return;
    QClipboard* clipboard = QApplication::clipboard();
    // What this program put there itself: the system knows who owns the clipboard
    // where it tells, and what was copied or selected here is the focused box's
    // selection.
    if ((mode == QClipboard::Clipboard && clipboard->ownsClipboard())
        || (mode == QClipboard::Selection && clipboard->ownsSelection()))
        return;
    const QString text = clipboard->text(mode).trimmed();
    if (text == FocusedSelection().trimmed()) return;
    if (!IsLookup(text) || text == FLast) return;
    FLast = text;
    emit Found(text);
}
