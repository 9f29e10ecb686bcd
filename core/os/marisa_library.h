#pragma once
// libmarisa, the library of the compact tries a language model's keys are kept in. It
// is linked in from its static library rather than opened as the other optional
// libraries are: it is a C++ library, and as a shared object it brought the shared C++
// runtime into a process that never loads it otherwise. A trie is a thing of this file
// alone, so that nobody else includes the library's headers.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

/// A trie of keys, each with an id from 0 up, read from bytes that stay
/// where they are (a mapped file) as long as it lives.
class MarisaTrie {
public:
    /// The trie the bytes hold; nothing when they are no whole trie.
    static std::unique_ptr<MarisaTrie> Map(const void* bytes, std::size_t size);
    ~MarisaTrie();
    MarisaTrie(const MarisaTrie&) = delete;
    MarisaTrie& operator=(const MarisaTrie&) = delete;

    /// The id of key; nothing when the trie does not hold it. Any thread, at once.
    std::optional<std::size_t> IdOf(std::string_view key) const;

private:
    MarisaTrie();
    struct Storage;
    std::unique_ptr<Storage> FStorage;
};
