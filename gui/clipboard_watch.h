#pragma once
// Watches the clipboard and the X selection for Japanese a user copies elsewhere, so
// that it can be looked up as if typed: only short, clean plain text that holds
// Japanese, the same text only once in a row, and never the program's own. Watching
// never holds the window: changes that come quickly are one change, the last of them
// read once the clipboard has settled, and on X the read waits for no one.

#include <QClipboard>
#include <QObject>
#include <QString>

class QTimer;
class XSelectionReader;

class ClipboardWatch final : public QObject {
    Q_OBJECT

public:
    /// Text longer than this is a passage, not a word to look up.
    static constexpr int MostCharacters = 40;
    /// A change is read once the clipboard has not changed for this long.
    static constexpr int SettleMilliseconds = 200;

    explicit ClipboardWatch(QObject* parent = nullptr);

    void SetActive(bool active);
    bool Active() const { return FActive; }

    /// Whether text is something to look up: at most MostCharacters characters and
    /// at least one of them kana or kanji.
    static bool IsLookup(const QString& text);

signals:
    /// New text to look up, trimmed.
    void Found(const QString& text);

private:
    void Changed(QClipboard::Mode mode);
    void Read();
    void Offer(QString text);

    bool FActive = false;
    QString FLast;
    QClipboard::Mode FMode = QClipboard::Clipboard; // of the last change
    QTimer* FSettle;
    XSelectionReader* FReader = nullptr; // on X; elsewhere the clipboard is read here
};
