#pragma once
// File names as the widgets show them: the system's own bytes, decoded as Qt decodes
// file names.

#include <QString>

#include <string_view>

QString FromFileName(std::string_view fileName);
