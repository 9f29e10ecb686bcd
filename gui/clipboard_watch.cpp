// The clipboard watcher.
#include "gui/clipboard_watch.h"

#include "gui/x_selection_reader.h"

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>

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

// What was copied or selected here: the system knows who owns the clipboard where it
// tells.
bool IsOwn(QClipboard::Mode mode)
{
    const QClipboard* clipboard = QApplication::clipboard();
    return (mode == QClipboard::Clipboard && clipboard->ownsClipboard())
        || (mode == QClipboard::Selection && clipboard->ownsSelection());
}

// Text that decoded cleanly: no character put in for bytes that were none, and no
// control character but the blanks of a line.
bool IsCleanText(const QString& text)
{
    for (const QChar c : text)
        if (c == QChar::ReplacementCharacter || (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            || c.unicode() == 0x7F)
            return false;
    return true;
}

} // namespace

ClipboardWatch::ClipboardWatch(QObject* parent) : QObject(parent), FSettle(new QTimer(this))
{
    FSettle->setSingleShot(true);
    FSettle->setInterval(SettleMilliseconds);
    connect(FSettle, &QTimer::timeout, this, &ClipboardWatch::Read);
    connect(QApplication::clipboard(), &QClipboard::changed, this, &ClipboardWatch::Changed);
}

void ClipboardWatch::SetActive(bool active)
{
    FActive = active;
    FLast.clear();
    FSettle->stop();
    if (active && !FReader) {
        FReader = XSelectionReader::Open(this);
        if (FReader) connect(FReader, &XSelectionReader::Answered, this, &ClipboardWatch::Offer);
    }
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

// Every change starts the wait anew: an owner that changes the clipboard a hundred
// times a second is read once, when it stops, and what is read is its last text.
void ClipboardWatch::Changed(QClipboard::Mode mode)
{
    if (!FActive || mode == QClipboard::FindBuffer || IsOwn(mode)) return;
    FMode = mode;
    FSettle->start();
}

void ClipboardWatch::Read()
{
    if (!FActive || IsOwn(FMode)) return;
    if (FReader) return FReader->Request(FMode);
    // Without X the clipboard is the platform's own, which answers at once.
    const QMimeData* data = QApplication::clipboard()->mimeData(FMode);
    if (data && data->hasText()) Offer(data->text());
}

void ClipboardWatch::Offer(QString text)
{
    if (!FActive || !IsCleanText(text)) return;
    text = text.trimmed();
    if (text == FocusedSelection().trimmed()) return;
    if (!IsLookup(text) || text == FLast) return;
    FLast = text;
    emit Found(text);
}
