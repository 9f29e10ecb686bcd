#pragma once
// The SEARCH menu: smart search, the search modes, watching the clipboard and the
// text size. It shows the settings it is given and reports each change; the main
// window owns the settings and decides what a change does.

#include "core/search/smart_search.h"

#include <QObject>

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

signals:
    void SmartSearchChanged(bool smart);
    void ModeChanged(SearchMode mode);
    void WatchChanged(bool watch);
    /// +1 for LARGER TEXT, -1 for SMALLER TEXT.
    void TextSizeStepped(int step);

private:
    QMenu* MenuSearch;
    QAction* MenuSmartSearch;
    QActionGroup* FModes;
    QAction* MenuWatchClipboard;
};
