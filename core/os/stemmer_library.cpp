// libstemmer, opened at its first use.
#include "core/os/stemmer_library.h"

#include "core/os/shared_library.h"

const SnowballLibrary* Snowball()
{
    // Never closed: the stemmer made of it lives as long as the program.
    return BoundLibrary<SnowballLibrary>(QUILLMERE_STEMMER_SONAME, [](void* library, SnowballLibrary& stemmer) {
        return BindSymbol(library, stemmer.create, "sb_stemmer_new") && BindSymbol(library, stemmer.destroy, "sb_stemmer_delete")
            && BindSymbol(library, stemmer.stem, "sb_stemmer_stem") && BindSymbol(library, stemmer.length, "sb_stemmer_length");
    });
}
