#pragma once
// The information boxes of the dictionary commands, with the program's icon in place
// of the information sign.

#include <string>

/// Shows a Shift_JIS text with an OK button.
void ShowInfo(const std::string& Text);
/// Asks a Shift_JIS text with Yes (the default) and No (also Escape and the close
/// box); true only for Yes.
bool AskYesNo(const std::string& Text);
