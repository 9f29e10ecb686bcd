// The SEARCH menu.
#include "gui/search_menu.h"

#include "core/app/extra_dictionaries.h"
#include "core/app/settings.h"

#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {

// Builds the SEARCH menu and stands between it and its owner: a user's choice goes out as a
// signal, and ShowSettings and ShowTrail bring the state back into the items. The signals hang on
// QAction::triggered, which setChecked does not send, so showing settings never reports them as
// changes. Modes and dictionaries carry their value in the action's data, by which they are found
// and reported. The constructor makes the fixed items before it first shows any state, since both
// Show methods use them.
struct ModeItem {
    const char* name; // object name
    const char* caption;
    // Stored as an int in the action's data and cast back when the mode is chosen.
    SearchMode mode;
};
constexpr ModeItem ModeItems[] = {
    {"MenuAnywhere", "ANYWHERE", SearchMode::Anywhere},
    {"MenuExact", "EXACT", SearchMode::Exact},
    {"MenuPrefix", "PREFIX", SearchMode::Prefix},
    {"MenuSuffix", "SUFFIX", SearchMode::Suffix},
    {"MenuWord", "WORD", SearchMode::Word},
};

// A dictionary that has its item from the start, whether or not the setting lists it.
struct KnownDictionary {
    // Must match the setting's spelling exactly, because DictionaryItem compares it as it stands;
    // otherwise a second item would appear.
    const char* name; // the file's name, as the setting lists it
    // Takes the place of the object name that DictionaryItem gives, so this item is "MenuEnamdict"
    // and not "MenuDictionary enamdict".
    const char* objectName;
    const char* caption;
};
// The extra files of the Debian packages; a name the setting lists beyond these gets
// an item of its own, captioned with the name.
constexpr KnownDictionary KnownDictionaries[] = {
    {"enamdict", "MenuEnamdict", "ENAMDICT names"},
    {"compdic", "MenuCompdic", "COMPDIC computing"},
};

} // namespace

SearchMenu::SearchMenu(QMenuBar* bar) : QObject(bar)
{
    // Reads MenuSearch when called, not when defined, so it may stand before the menu is made but
    // must not be used until then. The menu owns the actions it adds, which is why some are kept
    // only in local pointers below.
    const auto item = [this](const char* name, const char* caption) {
        QAction* action = MenuSearch->addAction(QString::fromLatin1(caption));
        action->setObjectName(QLatin1String(name));
        return action;
    };
    MenuSearch = bar->addMenu(QStringLiteral("&SEARCH"));
    MenuSearch->setObjectName(QStringLiteral("MenuSearch"));

    MenuSmartSearch = item("MenuSmartSearch", "SMART SEARCH");
    MenuSmartSearch->setCheckable(true);
    MenuSmartSearch->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    // Passes on the new checked state after a click or the shortcut; the other checkable items
    // work the same way.
    connect(MenuSmartSearch, &QAction::triggered, this, &SearchMenu::SmartSearchChanged);

    MenuSearch->addSeparator();
    // A QActionGroup is exclusive unless told otherwise, so choosing one mode unchecks the one
    // before.
    FModes = new QActionGroup(this);
    for (const ModeItem& mode : ModeItems) {
        QAction* action = item(mode.name, mode.caption);
        action->setCheckable(true);
        action->setData(static_cast<int>(mode.mode));
        FModes->addAction(action);
    }
    // One connection serves all the modes; the action's data tells which was chosen.
    connect(FModes, &QActionGroup::triggered, this,
        [this](QAction* action) { emit ModeChanged(static_cast<SearchMode>(action->data().toInt())); });

    MenuSearch->addSeparator();
    MenuSplitSentence = item("MenuSplitSentence", "SPLIT SENTENCE");
    MenuSplitSentence->setCheckable(true);
    connect(MenuSplitSentence, &QAction::triggered, this, &SearchMenu::SplitSentenceChanged);

    MenuSearch->addSeparator();
    MenuDictionaries = MenuSearch->addMenu(QStringLiteral("DICTIONARIES"));
    MenuDictionaries->setObjectName(QStringLiteral("MenuDictionaries"));
    // Made ahead of the settings, so that ShowSettings later finds these by name and they keep
    // their own captions instead of the bare file name.
    for (const KnownDictionary& known : KnownDictionaries)
        DictionaryItem(QString::fromLatin1(known.name), QString::fromLatin1(known.caption))
            ->setObjectName(QLatin1String(known.objectName));

    MenuSearch->addSeparator();
    MenuWatchClipboard = item("MenuWatchClipboard", "WATCH CLIPBOARD");
    MenuWatchClipboard->setCheckable(true);
    connect(MenuWatchClipboard, &QAction::triggered, this, &SearchMenu::WatchChanged);

    MenuSearch->addSeparator();
    QAction* larger = item("MenuLargerText", "LARGER TEXT");
    // On many keyboards plus is Shift and the equals key; the second shortcut lets Ctrl with that
    // key do without Shift.
    larger->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    // Sends only the direction, 1 here and -1 for SMALLER TEXT; the menu holds no text size.
    connect(larger, &QAction::triggered, this, [this] { emit TextSizeStepped(1); });
    QAction* smaller = item("MenuSmallerText", "SMALLER TEXT");
    smaller->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(smaller, &QAction::triggered, this, [this] { emit TextSizeStepped(-1); });
    MenuWrapLines = item("MenuWrapLines", "WRAP LINES");
    MenuWrapLines->setCheckable(true);
    connect(MenuWrapLines, &QAction::triggered, this, &SearchMenu::WrapLinesChanged);
    MenuPitchAccent = item("MenuPitchAccent", "PITCH ACCENT");
    MenuPitchAccent->setCheckable(true);
    connect(MenuPitchAccent, &QAction::triggered, this, &SearchMenu::PitchAccentChanged);

    MenuSearch->addSeparator();
    MenuKanji = item("MenuKanji", "KANJI");
    MenuKanji->setCheckable(true);
    MenuKanji->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(MenuKanji, &QAction::triggered, this, &SearchMenu::KanjiPanelChanged);
    QAction* findKanji = item("MenuFindKanji", "FIND KANJI");
    findKanji->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    connect(findKanji, &QAction::triggered, this, &SearchMenu::FindKanjiRequested);
    QAction* addWord = item("MenuAddToWordList", "ADD TO WORD LIST");
    addWord->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(addWord, &QAction::triggered, this, &SearchMenu::AddToWordListRequested);
    QAction* readText = item("MenuReadText", "READ TEXT");
    readText->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(readText, &QAction::triggered, this, &SearchMenu::ReadTextRequested);

    MenuSearch->addSeparator();
    MenuBack = item("MenuBack", "BACK");
    MenuBack->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    connect(MenuBack, &QAction::triggered, this, &SearchMenu::BackRequested);
    MenuForward = item("MenuForward", "FORWARD");
    MenuForward->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    connect(MenuForward, &QAction::triggered, this, &SearchMenu::ForwardRequested);
    MenuKeepHistory = item("MenuKeepHistory", "KEEP HISTORY");
    MenuKeepHistory->setCheckable(true);
    connect(MenuKeepHistory, &QAction::triggered, this, &SearchMenu::KeepHistoryChanged);

    // Default settings and an empty trail give the items a defined state until the owner shows its
    // own. This has to come last, as the calls use the items made above.
    ShowSettings(Settings());
    ShowTrail(false, false);
}

// Brings the checkable items in line with values, and may be called again whenever they change.
// The items of dictionaries are added here but not removed.
void SearchMenu::ShowSettings(const Settings& values)
{
    MenuSmartSearch->setChecked(values.SmartSearch);
    // A mode name the file does not know stands for the default, as any unreadable value.
    const SearchMode mode = ModeByName(values.SearchModeName).value_or(SearchMode::Anywhere);
    // Compared as ints, the form in which the data was stored. One mode ends up checked, as
    // value_or above supplies one even for an unknown name.
    for (QAction* action : FModes->actions()) action->setChecked(action->data().toInt() == static_cast<int>(mode));
    MenuSplitSentence->setChecked(values.SplitSentence);
    const std::vector<std::string> names = DictionaryNames(values.Dictionaries);
    // Missing items are made before the loop below sets the checks, so a new name is checked in
    // the same call. For a name that has its item already the call changes nothing, not even the
    // caption.
    for (const std::string& name : names) DictionaryItem(QString::fromStdString(name), QString::fromStdString(name));
    // Goes over all the items, not just the listed names, so that a dictionary dropped from the
    // setting loses its check. With "enamdict" and "mywords" listed, those two are checked and
    // "compdic" is not.
    for (QAction* action : MenuDictionaries->actions())
        action->setChecked(std::find(names.begin(), names.end(), action->data().toString().toStdString()) != names.end());
    MenuWatchClipboard->setChecked(values.WatchClipboard);
    MenuWrapLines->setChecked(values.WrapLines);
    MenuPitchAccent->setChecked(values.PitchAccent);
    MenuKanji->setChecked(values.KanjiPanel);
    MenuKeepHistory->setChecked(values.KeepHistory);
}

// The item of the dictionary name, made when there is none yet.
QAction* SearchMenu::DictionaryItem(const QString& name, const QString& caption)
{
    // Looked up by the data and not the caption, which may differ: the item for "enamdict" reads
    // "ENAMDICT names". This keeps one item to a name however often it is asked for.
    for (QAction* action : MenuDictionaries->actions())
        if (action->data().toString() == name) return action;
    QAction* action = MenuDictionaries->addAction(caption);
    action->setObjectName(QStringLiteral("MenuDictionary ") + name);
    action->setCheckable(true);
    action->setData(name);
    // The name is captured by copy, because the reference passed in need not outlive this call
    // while the connection does. The flag is the state after the click: true when the dictionary
    // is now to be searched.
    connect(action, &QAction::triggered, this, [this, name](bool searched) { emit DictionaryChanged(name, searched); });
    return action;
}

// A disabled action does not answer its shortcut either, so Alt+Left and Alt+Right send nothing
// when there is nowhere to go.
void SearchMenu::ShowTrail(bool canGoBack, bool canGoForward)
{
    MenuBack->setEnabled(canGoBack);
    MenuForward->setEnabled(canGoForward);
}
