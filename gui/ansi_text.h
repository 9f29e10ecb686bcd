#pragma once
// The widget boundary: Shift_JIS texts become QStrings where they are shown, and what
// is typed becomes Shift_JIS where it is read. File names are the system's own bytes.

#include <QString>

#include <string>
#include <string_view>

QString FromAnsi(std::string_view ansi);
/// Characters without a Shift_JIS form become "?".
std::string ToAnsi(const QString& text);
QString FromFileName(std::string_view fileName);
