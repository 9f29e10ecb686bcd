#pragma once
// The SEARCH menu: smart search, the search modes, splitting a sentence, the
// dictionaries searched beside the main one, watching the clipboard, the text size and wrapping, the kanji panel, the word list,
// and going back and forward through the searches. It shows the settings it is given and reports each change; the main window
// owns the settings and decides what a change does.

#include "core/search/smart_search.h"

#include <QObject>
#include <QString>

struct Settings;
class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

class SearchMenu final : public QObject {
    Q_OBJECT

public:
    /// Adds the menu to the end of bar.
    explicit SearchMenu(QMenuBar* bar);

    /// Sets the check marks from the settings.
    void ShowSettings(const Settings& values);
    /// Enables BACK and FORWARD where there is a search to go to.
    void ShowTrail(bool canGoBack, bool canGoForward);

signals:
    void SmartSearchChanged(bool smart);
    void ModeChanged(SearchMode mode);
    void SplitSentenceChanged(bool split);
    /// An item of DICTIONARIES ticked or unticked: the dictionary by its name.
    void DictionaryChanged(const QString& name, bool searched);
    void WatchChanged(bool watch);
    /// +1 for LARGER TEXT, -1 for SMALLER TEXT.
    void TextSizeStepped(int step);
    void WrapLinesChanged(bool wrap);
    /// PITCH ACCENT: each line's reading with its accent.
    void PitchAccentChanged(bool shown);
    void KanjiPanelChanged(bool shown);
    void FindKanjiRequested();
    void AddToWordListRequested();
    /// READ TEXT: the selection or the keyword read word by word.
    void ReadTextRequested();
    void BackRequested();
    void ForwardRequested();
    void KeepHistoryChanged(bool keep);

private:
    QAction* DictionaryItem(const QString& name, const QString& caption);

    QMenu* MenuSearch;
    QAction* MenuSmartSearch;
    QActionGroup* FModes;
    QAction* MenuSplitSentence;
    QMenu* MenuDictionaries;
    QAction* MenuWatchClipboard;
    QAction* MenuWrapLines;
    QAction* MenuPitchAccent;
    QAction* MenuKanji;
    QAction* MenuBack;
    QAction* MenuForward;
    QAction* MenuKeepHistory;
};
