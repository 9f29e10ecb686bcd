#pragma once
// The kanji panel beside the results: what the kanji dictionary says of every kanji of
// a text (the record at the caret, the selection or the keyword), with its radical as
// glyph and name, its stroke order where the stroke-order font is installed, and its
// parts from RADKFILE. A click on a reading asks for a search of it, a click on a part
// for the kanji that hold it. The data is read off the window's thread (KanjiSources)
// the first time the panel has a text to show; a text of thousands of kanji shows the
// first of them.

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class KanjiSources;
class QTextBrowser;
class QUrl;

class KanjiPanel final : public QWidget {
    Q_OBJECT

public:
    /// The most kanji shown at once: each is a block of the page, and a record of
    /// thousands would take seconds to lay out.
    static constexpr int MaxShownKanji = 60;

    KanjiPanel(KanjiSources& sources, QWidget* parent = nullptr);

    /// Shows the kanji of text; the same text again changes nothing.
    void ShowKanjiOf(const QString& text);

signals:
    /// A reading was clicked; it comes without the marks of okurigana (".") and of
    /// prefixes and suffixes ("-"), as a word is written.
    void ReadingClicked(const QString& reading);
    /// A part was clicked, as the radical table shows it (犭).
    void PartClicked(const QString& part);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Show();
    void LinkClicked(const QUrl& link);

    KanjiSources& FSources;
    QTextBrowser* KanjiText;
    std::optional<QString> FText; // asked for
    std::optional<QString> FShown; // shown
    std::vector<QString> FReadings; // of the links shown, by their number
    std::vector<QString> FParts;
};
