#pragma once
// Byte strings written as hexadecimal, for tables of encoded text.

#include <string>
#include <string_view>

/// "82 CB 82 B1" -> the four bytes.
std::string Hex(std::string_view spaced);
/// The bytes as "82 CB 82 B1", for failure messages.
std::string ToHex(std::string_view bytes);
