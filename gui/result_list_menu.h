#pragma once
// The result list's context menu and COPY RECORD (Ctrl+Shift+C): the records of the
// selection, or of the caret's line, go to the clipboard without their numbers.

#include <QObject>

class QAction;
class QPoint;
class TMemo;

class ResultListMenu final : public QObject {
    Q_OBJECT

public:
    /// Gives memo its context menu and the shortcut; lives as long as memo.
    explicit ResultListMenu(TMemo* memo);

private:
    void ShowMenu(const QPoint& position);
    void CopyRecord();

    TMemo* FMemo;
    QAction* MenuCopyRecord;
};
