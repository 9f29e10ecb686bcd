/*
 * Converts between raw bytes and spaced pairs of hex digits, in both directions.
 */
#include "tests/support/bytes.h"

#include <cstdio>
#include <stdexcept>

std::string Hex(std::string_view spaced)
{
    std::string bytes;
    for (std::size_t i = 0; i < spaced.size();) {
        if (spaced[i] == ' ') {
            ++i;
            continue;
        }
        // A digit without a partner at the end is refused.
        if (i + 1 >= spaced.size()) throw std::invalid_argument("odd hex digit count");
        bytes.push_back(static_cast<char>(std::stoi(std::string(spaced.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

std::string ToHex(std::string_view bytes)
{
    std::string out;
    for (const char c : bytes) {
        char hex[4];
        // Without the cast a negative char such as 82 would widen to FFFFFF82 and be cut to FFF.
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(c));
        if (!out.empty()) out += ' ';
        out += hex;
    }
    return out;
}
