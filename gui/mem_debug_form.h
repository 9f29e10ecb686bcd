#pragma once
// The memory monitor: the allocator's counters and the system's memory figures in
// nine lines, refreshed once a second while the window is visible. It exists from
// start-up to the end; closing it only hides it.

#include "gui/base_form.h"

class QListWidget;
class QTimer;

class TMemDebugForm final : public T_BaseForm {
    Q_OBJECT

public:
    /// Created hidden; the first refresh comes one interval after the first show.
    explicit TMemDebugForm(QWidget* parent = nullptr);
    ~TMemDebugForm() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* Timer1;
    QListWidget* ListBox1;

    void Timer1Timer();
    void FormShow();
    void FormHide();
};

/// The one memory monitor, created by the program's start right after the main window.
extern TMemDebugForm* MemDebugForm;
