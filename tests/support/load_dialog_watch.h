#pragma once
// What a test sees of the load dialog: how many times it came up, and a step taken
// once it is up (it comes up only after a load has lasted a while, so it is looked for
// every few milliseconds rather than at the first turn of the event loop).

#include "gui/load_file_form.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <functional>

class LoadDialogWatch final : public QObject {
public:
    /// whenUp: run once, the first time the dialog is up.
    explicit LoadDialogWatch(std::function<void(TLoadFileForm&)> whenUp = {}) : FWhenUp(std::move(whenUp))
    {
        qApp->installEventFilter(this);
        QObject::connect(&FPoll, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<TLoadFileForm*>(QApplication::activeModalWidget());
            if (!dialog || !FWhenUp) return;
            FPoll.stop();
            FWhenUp(*dialog);
        });
        FPoll.start(2);
    }
    ~LoadDialogWatch() override { qApp->removeEventFilter(this); }

    /// How many times a load dialog was shown.
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<TLoadFileForm*>(watched)) ++shown;
        return false;
    }

private:
    std::function<void(TLoadFileForm&)> FWhenUp;
    QTimer FPoll;
};
