#pragma once
// Stands in for the desktop in tests: writes down what the program hands over, or
// fails when asked to, at once or later.

#include "gui/shell_open.h"

#include <QStringList>

#include <stdexcept>

class DesktopRecorder {
public:
    DesktopRecorder() : FPrevious(DesktopHandOff)
    {
        DesktopHandOff = [this](const QString& target, const HandOffFailed& failed) {
            if (fail) throw std::runtime_error("no desktop");
            targets << target;
            if (failed && !failLater.isEmpty()) failed(failLater);
        };
    }
    ~DesktopRecorder() { DesktopHandOff = FPrevious; }
    DesktopRecorder(const DesktopRecorder&) = delete;
    DesktopRecorder& operator=(const DesktopRecorder&) = delete;

    QStringList targets;
    bool fail = false;
    /// The reason a watched hand-off reports once it has been made, when not empty.
    QString failLater;

private:
    std::function<void(const QString&, const HandOffFailed&)> FPrevious;
};
