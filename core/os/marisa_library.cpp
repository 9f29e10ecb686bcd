#include "core/os/marisa_library.h"

#include "core/os/shared_library.h"

#include <marisa/agent.h>
#include <marisa/trie.h>

#include <exception>
#include <new>

namespace {

// The functions used, by their names in the Itanium C++ ABI: a member function takes
// its object first.
struct MarisaLibrary {
    void (*trie_new)(marisa::Trie*);
    void (*trie_destroy)(marisa::Trie*);
    void (*trie_map)(marisa::Trie*, const void*, std::size_t);
    bool (*trie_lookup)(const marisa::Trie*, marisa::Agent*);
    std::size_t (*trie_num_keys)(const marisa::Trie*);
    void (*agent_new)(marisa::Agent*);
    void (*agent_destroy)(marisa::Agent*);
    void (*agent_set_query)(marisa::Agent*, const char*, std::size_t);
};

std::optional<MarisaLibrary> Open()
{
    // Never closed: a trie may live as long as the process.
    void* library = OpenSharedLibrary(QUILLMERE_MARISA_SONAME);
    if (!library) return std::nullopt;
    MarisaLibrary marisa{};
    const bool bound = BindSymbol(library, marisa.trie_new, "_ZN6marisa4TrieC1Ev")
        && BindSymbol(library, marisa.trie_destroy, "_ZN6marisa4TrieD1Ev")
        && BindSymbol(library, marisa.trie_map, "_ZN6marisa4Trie3mapEPKvm")
        && BindSymbol(library, marisa.trie_lookup, "_ZNK6marisa4Trie6lookupERNS_5AgentE")
        && BindSymbol(library, marisa.trie_num_keys, "_ZNK6marisa4Trie8num_keysEv")
        && BindSymbol(library, marisa.agent_new, "_ZN6marisa5AgentC1Ev")
        && BindSymbol(library, marisa.agent_destroy, "_ZN6marisa5AgentD1Ev")
        && BindSymbol(library, marisa.agent_set_query, "_ZN6marisa5Agent9set_queryEPKcm");
    if (!bound) return std::nullopt;
    return marisa;
}

const MarisaLibrary* Marisa()
{
    static const std::optional<MarisaLibrary> marisa = Open();
    return marisa ? &*marisa : nullptr;
}

// An object of the library's, made and unmade by its own functions in room of its size.
template <typename Object> class Made {
public:
    Made(void (*make)(Object*), void (*unmake)(Object*)) : FUnmake(unmake) { make(Get()); }
    ~Made() { FUnmake(Get()); }
    Made(const Made&) = delete;
    Made& operator=(const Made&) = delete;
    Object* Get() { return std::launder(reinterpret_cast<Object*>(FRoom)); }
    const Object* Get() const { return std::launder(reinterpret_cast<const Object*>(FRoom)); }

private:
    alignas(Object) unsigned char FRoom[sizeof(Object)];
    void (*FUnmake)(Object*);
};

} // namespace

struct MarisaTrie::Storage {
    const MarisaLibrary& library;
    Made<marisa::Trie> trie;
};

MarisaTrie::MarisaTrie() = default;

MarisaTrie::~MarisaTrie() = default;

std::unique_ptr<MarisaTrie> MarisaTrie::Map(const void* bytes, std::size_t size)
{
    const MarisaLibrary* library = Marisa();
    if (!library) return nullptr;
    std::unique_ptr<MarisaTrie> trie(new MarisaTrie);
    trie->FStorage.reset(new Storage{*library, {library->trie_new, library->trie_destroy}});
    try {
        // It checks the header and every size it reads against the bytes, and throws
        // (marisa::Exception, a std::exception) on the first that does not fit.
        library->trie_map(trie->FStorage->trie.Get(), bytes, size);
    } catch (const std::exception&) {
        return nullptr;
    }
    return trie;
}

std::size_t MarisaTrie::KeyCount() const { return FStorage->library.trie_num_keys(FStorage->trie.Get()); }

std::optional<std::size_t> MarisaTrie::IdOf(std::string_view key) const
{
    const MarisaLibrary& library = FStorage->library;
    Made<marisa::Agent> agent(library.agent_new, library.agent_destroy);
    library.agent_set_query(agent.Get(), key.data(), key.size());
    if (!library.trie_lookup(FStorage->trie.Get(), agent.Get())) return std::nullopt;
    return agent.Get()->key().id();
}
