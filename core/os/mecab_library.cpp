#include "core/os/mecab_library.h"

#include <dlfcn.h>

#include <optional>

namespace {

template <typename Function> bool Bind(void* library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<MecabLibrary> Open()
{
    // Never closed: the analyser's model lives as long as the process.
    void* library = dlopen(QUILLMERE_MECAB_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::nullopt;
    MecabLibrary mecab{};
    const bool bound = Bind(library, mecab.model_new2, "mecab_model_new2")
        && Bind(library, mecab.model_destroy, "mecab_model_destroy")
        && Bind(library, mecab.model_new_tagger, "mecab_model_new_tagger")
        && Bind(library, mecab.model_new_lattice, "mecab_model_new_lattice") && Bind(library, mecab.destroy, "mecab_destroy")
        && Bind(library, mecab.lattice_destroy, "mecab_lattice_destroy")
        && Bind(library, mecab.lattice_set_sentence2, "mecab_lattice_set_sentence2")
        && Bind(library, mecab.parse_lattice, "mecab_parse_lattice")
        && Bind(library, mecab.lattice_get_bos_node, "mecab_lattice_get_bos_node")
        && Bind(library, mecab.lattice_get_begin_nodes, "mecab_lattice_get_begin_nodes");
    if (!bound) return std::nullopt;
    return mecab;
}

} // namespace

const MecabLibrary* Mecab()
{
    static const std::optional<MecabLibrary> mecab = Open();
    return mecab ? &*mecab : nullptr;
}
