#pragma once
// libmarisa, the library of the compact tries a language model's keys are kept in,
// opened at its first use as the other optional libraries are: a system without it
// still runs, and a process that never asks how common a word is neither loads nor
// relocates it. It is a C++ library without a C interface, so its few functions are
// bound by their C++ names, and a trie is a thing of this file alone.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

/// A trie of keys, each with an id from 0 to KeyCount - 1, read from bytes that stay
/// where they are (a mapped file) as long as it lives.
class MarisaTrie {
public:
    /// The trie the bytes hold; nothing when libmarisa is not installed (or lacks a
    /// function) or the bytes are no whole trie.
    static std::unique_ptr<MarisaTrie> Map(const void* bytes, std::size_t size);
    ~MarisaTrie();
    MarisaTrie(const MarisaTrie&) = delete;
    MarisaTrie& operator=(const MarisaTrie&) = delete;

    std::size_t KeyCount() const;
    /// The id of key; nothing when the trie does not hold it. Any thread, at once.
    std::optional<std::size_t> IdOf(std::string_view key) const;

private:
    MarisaTrie();
    struct Storage;
    std::unique_ptr<Storage> FStorage;
};
