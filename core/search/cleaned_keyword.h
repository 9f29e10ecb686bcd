#pragma once
// A keyword as the ranked search takes it: text pasted or copied from elsewhere
// ("「猫」、", "ｎｅｋｏ", "ﾃﾚﾋﾞ") cleaned to the word it holds. Texts are EUC-JP.

#include <string>
#include <string_view>

/// keyword with full-width ASCII (letters, digits, punctuation) as ASCII, half-width
/// katakana as full-width (ﾃﾚﾋﾞ: テレビ), the full-width space as a space; then
/// without the spaces, brackets, quotes and punctuation around it (「」『』【】（）
/// “” 、。・！？… and their ASCII forms) and without long marks before it, which
/// lengthen nothing (ーーー is a dash). What is inside stays as it is.
std::string CleanedKeyword(std::string_view keyword);

/// Whether keyword is spaces only, ASCII or full-width, and control characters.
bool IsBlankKeyword(std::string_view keyword);
