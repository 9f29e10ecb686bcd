#pragma once
// The kanji panel beside the results: what KANJIDIC says of every kanji of a text (the
// record at the caret, the selection or the keyword); a click on a reading asks for a
// search of it. KANJIDIC is read the first time the panel has a text to show.

#include "core/kanji/kanji_dictionary.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QTextBrowser;
class QUrl;

class KanjiPanel final : public QWidget {
    Q_OBJECT

public:
    explicit KanjiPanel(QWidget* parent = nullptr);

    /// Shows the kanji of text; the same text again changes nothing.
    void ShowKanjiOf(const QString& text);

signals:
    /// A reading was clicked; it comes without the marks of okurigana (".") and of
    /// prefixes and suffixes ("-"), as a word is written.
    void ReadingClicked(const QString& reading);

private:
    void LinkClicked(const QUrl& link);
    const KanjiDictionary* Dictionary();

    QTextBrowser* KanjiText;
    std::optional<KanjiDictionary> FDictionary;
    QString FFailure; // why KANJIDIC could not be read
    std::optional<QString> FShown;
    std::vector<QString> FReadings; // of the links shown, by their number
};
