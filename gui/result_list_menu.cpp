#include "gui/result_list_menu.h"

#include "gui/listed_records.h"
#include "gui/memo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include <memory>

ResultListMenu::ResultListMenu(TMemo* memo) : QObject(memo), FMemo(memo)
{
    MenuCopyRecord = new QAction(QStringLiteral("COPY RECORD"), memo);
    MenuCopyRecord->setObjectName(QStringLiteral("MenuCopyRecord"));
    MenuCopyRecord->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    MenuCopyRecord->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    memo->addAction(MenuCopyRecord);
    connect(MenuCopyRecord, &QAction::triggered, this, &ResultListMenu::CopyRecord);
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memo, &TMemo::customContextMenuRequested, this, &ResultListMenu::ShowMenu);
}

// The standard menu of a read-only text box, and the record's copy. Without a
// selection, the click places the caret, so that the record copied is the one clicked.
void ResultListMenu::ShowMenu(const QPoint& position)
{
    if (!FMemo->textCursor().hasSelection()) FMemo->setTextCursor(FMemo->cursorForPosition(position));
    const std::unique_ptr<QMenu> menu(FMemo->createStandardContextMenu(position));
    menu->setObjectName(QStringLiteral("ResultListMenu"));
    menu->addSeparator();
    menu->addAction(MenuCopyRecord);
    menu->exec(FMemo->viewport()->mapToGlobal(position));
}

void ResultListMenu::CopyRecord()
{
    const QString records = SelectedRecordsText(*FMemo);
    if (!records.isEmpty()) QApplication::clipboard()->setText(records);
}
