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

/// The one memory monitor. The program's start only says that it has one
/// (MemDebugFormWanted): it is made at the first DEBUG click, since nothing shows it
/// before, and making it cost every start 0.7 M instructions before the first paint.
extern TMemDebugForm* MemDebugForm;
extern bool MemDebugFormWanted;
/// MemDebugForm, made first when it is wanted and not there yet; nullptr when the
/// program has none.
TMemDebugForm* TheMemDebugForm();
