// libstemmer, opened at its first use.
#include "core/os/stemmer_library.h"

#include "core/os/shared_library.h"

#include <optional>

namespace {

std::optional<SnowballLibrary> Open()
{
    // Never closed: the stemmer made of it lives as long as the program.
    void* library = OpenSharedLibrary(QUILLMERE_STEMMER_SONAME);
    if (!library) return std::nullopt;
    SnowballLibrary stemmer{};
    const bool bound = BindSymbol(library, stemmer.create, "sb_stemmer_new")
        && BindSymbol(library, stemmer.destroy, "sb_stemmer_delete") && BindSymbol(library, stemmer.stem, "sb_stemmer_stem")
        && BindSymbol(library, stemmer.length, "sb_stemmer_length");
    if (!bound) return std::nullopt;
    return stemmer;
}

} // namespace

const SnowballLibrary* Snowball()
{
    static const std::optional<SnowballLibrary> stemmer = Open();
    return stemmer ? &*stemmer : nullptr;
}
