#pragma once
// The keyword box: an editable box whose drop-down list is the keyword history,
// newest first, that files each keyword searched at the top of that list and keeps
// the list from one run to the next when asked. What is typed stays as it is typed:
// the history's keywords that begin with it are offered in a list under the box to
// pick from, never written into the text, so Enter searches what was typed.

#include <QComboBox>

#include <string>

class KeywordBox final : public QComboBox {
    Q_OBJECT

public:
    explicit KeywordBox(QWidget* parent = nullptr);

    /// Files Keyword at the top of the history and sets the box's text to the top
    /// entry; returns whether a search is due. An entry found with the box's own
    /// search (from the top, letter case ignored) moves to the top with its own text;
    /// a keyword not there is added on top. No search is due when Keyword is the top
    /// entry byte for byte and that entry was searched in this run already: a history
    /// kept from an earlier run does not stand for the results on screen.
    bool PushKeyword(const QString& Keyword);
    /// What the search of the top entry found: a keyword that found nothing (a slip
    /// of the keyboard, a selection of bits of two records) is not kept for the next
    /// run.
    void TopEntryFound(bool found);

    /// Puts the keywords kept in fileName under the box, after the entries it has;
    /// the box keeps its text.
    void RestoreHistory(const std::string& fileName);
    /// Keeps in fileName the entries whose last search found something, newest first.
    /// Throws std::runtime_error with the system's reason when it cannot.
    void SaveHistory(const std::string& fileName) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FTopSearched = false; // the top entry was searched in this run
};
