#pragma once
// Finds a window's control the way a user names it: by its designer name.

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

/// The child of parent named name, of type T; a test fails at once when there is none.
template <typename T> T* Child(const QObject& parent, const char* name)
{
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (!child) throw std::runtime_error(std::string("no control named ") + name);
    return child;
}
