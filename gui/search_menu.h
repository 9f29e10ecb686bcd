#pragma once
// The SEARCH menu: smart search, the search modes, watching the clipboard and the
// text size. Each item keeps its setting ("Quillmere" section) up to date; the main
// window hears what to do through the signals.

#include "core/search/smart_search.h"

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

class SearchMenu final : public QObject {
    Q_OBJECT

public:
    /// Adds the menu to the end of bar.
    explicit SearchMenu(QMenuBar* bar);

    /// Sets the check marks from the settings, as read from the file.
    void ShowSettings();
    bool Smart() const;
    SearchMode Mode() const;

signals:
    /// SMART SEARCH or the mode changed: the current keyword is to be searched again.
    void SearchChanged();
    void WatchChanged(bool watch);
    /// +1 for LARGER TEXT, -1 for SMALLER TEXT.
    void TextSizeStepped(int step);

private:
    QMenu* MenuSearch;
    QAction* MenuSmartSearch;
    QActionGroup* FModes;
    QAction* MenuWatchClipboard;
};
