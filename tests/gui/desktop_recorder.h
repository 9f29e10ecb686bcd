#pragma once
// Stands in for the desktop in tests: writes down what the program hands over, or
// fails when asked to.

#include "gui/shell_open.h"

#include <QStringList>

#include <stdexcept>

class DesktopRecorder {
public:
    DesktopRecorder() : FPrevious(DesktopHandOff)
    {
        DesktopHandOff = [this](const QString& target) {
            if (fail) throw std::runtime_error("no desktop");
            targets << target;
        };
    }
    ~DesktopRecorder() { DesktopHandOff = FPrevious; }
    DesktopRecorder(const DesktopRecorder&) = delete;
    DesktopRecorder& operator=(const DesktopRecorder&) = delete;

    QStringList targets;
    bool fail = false;

private:
    std::function<void(const QString&)> FPrevious;
};
