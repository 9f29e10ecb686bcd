// The keyword box and its history.
#include "gui/keyword_box.h"

#include "core/app/keyword_history.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>

#include <vector>

namespace {

// An entry's mark that its last search found something.
constexpr int FoundRole = Qt::UserRole + 1;

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

KeywordBox::KeywordBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Offered, not written: an editable box's own completer writes the rest of the
    // first entry that begins with the text into the text, and Enter then searches
    // that entry instead of what was typed. The box's completer (over its list,
    // letter case ignored) is told to offer instead: a second one over the same list
    // cost every start 0.75 M instructions before the first paint.
    QCompleter* completer = this->completer();
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    // Watched after the completer, which watches its list as it makes it: this box
    // sees Enter in the list first.
    completer->popup()->installEventFilter(this);
}

bool KeywordBox::PushKeyword(const QString& Keyword)
{
    bool result = true;
    if (count() == 0) {
        insertItem(0, Keyword);
    } else if (itemText(0) == Keyword) {
        result = !FTopSearched;
    } else {
        // The box's own search: from the top, letter case ignored.
        const int found = findText(Keyword, Qt::MatchFixedString);
        if (found >= 0) {
            const QString text = itemText(found);
            const QVariant wasFound = itemData(found, FoundRole);
            removeItem(found);
            insertItem(0, text);
            setItemData(0, wasFound, FoundRole);
        } else {
            insertItem(0, Keyword);
        }
    }
    setEditText(itemText(0));
    FTopSearched = true; // now, or when no search is due, before
    return result;
}

void KeywordBox::TopEntryFound(bool found)
{
    if (count() > 0) setItemData(0, found, FoundRole);
}

void KeywordBox::RestoreHistory(const std::string& fileName)
{
    const QString shown = currentText();
    for (const std::string& keyword : ReadKeywordHistory(fileName)) {
        addItem(QString::fromStdString(keyword));
        setItemData(count() - 1, true, FoundRole); // it was kept for what it found
    }
    setEditText(shown);
}

void KeywordBox::SaveHistory(const std::string& fileName) const
{
    std::vector<std::string> keywords;
    for (int i = 0; i < count(); ++i)
        if (itemData(i, FoundRole).toBool()) keywords.push_back(itemText(i).toStdString());
    SaveKeywordHistory(fileName, keywords);
}

// Enter in the list of completions: the entry picked there, if any, goes into the
// box, and the box gets the Enter as if the list had not been up, so that it searches
// what the box shows. (The completer would only close the list.)
bool KeywordBox::eventFilter(QObject* watched, QEvent* event)
{
    QAbstractItemView* popup = completer() ? completer()->popup() : nullptr;
    if (watched != popup || event->type() != QEvent::KeyPress) return QComboBox::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!IsEnter(key->key())) return false;
    const QModelIndex picked = popup->currentIndex();
    popup->hide();
    if (picked.isValid()) setEditText(picked.data().toString());
    QKeyEvent enter(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    QCoreApplication::sendEvent(this, &enter);
    return true;
}
