#pragma once
// The title an application gets when it sets none: its file name without the folder,
// cut before the first ".", with every letter after the first character in lower case.

#include <string>
#include <string_view>

/// "/opt/ZoviReve.exe" gives "Zovireve"; "my.tool.exe" gives "my".
std::string ApplicationTitleOf(std::string_view exeName);
