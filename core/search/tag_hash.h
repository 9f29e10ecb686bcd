#pragma once
// The hash the tables of tags are kept by: a tag is a word of a few letters ("n",
// "v5k", "adj-na"), asked about for nearly every record a search reads, and the
// library's string hash costs a call of a hundred instructions for one letter.

#include <cstddef>
#include <cstdint>
#include <string_view>

/// FNV-1a over the bytes of a short text.
struct TagHash {
    std::size_t operator()(std::string_view text) const noexcept
    {
        std::uint64_t hash = 14695981039346656037ull;
        for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return static_cast<std::size_t>(hash);
    }
};
