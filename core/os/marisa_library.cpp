#include "core/os/marisa_library.h"

#include <marisa/agent.h>
#include <marisa/trie.h>

#include <exception>

struct MarisaTrie::Storage {
    marisa::Trie trie;
};

MarisaTrie::MarisaTrie() : FStorage(std::make_unique<Storage>()) {}

MarisaTrie::~MarisaTrie() = default;

std::unique_ptr<MarisaTrie> MarisaTrie::Map(const void* bytes, std::size_t size)
{
    std::unique_ptr<MarisaTrie> trie(new MarisaTrie);
    try {
        // It checks the header and every size it reads against the bytes, and throws
        // (marisa::Exception, a std::exception) on the first that does not fit.
        trie->FStorage->trie.map(bytes, size);
    } catch (const std::exception&) {
        return nullptr;
    }
    return trie;
}

std::optional<std::size_t> MarisaTrie::IdOf(std::string_view key) const
{
    marisa::Agent agent;
    agent.set_query(key.data(), key.size());
    if (!FStorage->trie.lookup(agent)) return std::nullopt;
    return agent.key().id();
}
