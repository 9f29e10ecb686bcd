/*
 * Cuts text at every separator byte into views of the caller's buffer, which must outlive the
 * returned vector.
 */
#include "core/encoding/split_fields.h"

std::vector<std::string_view> SplitFields(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}
