#include "core/os/mecab_library.h"

#include "core/os/shared_library.h"

const MecabLibrary* Mecab()
{
    // Never closed: the analyser's model lives as long as the process.
    return BoundLibrary<MecabLibrary>(QUILLMERE_MECAB_SONAME, [](void* library, MecabLibrary& mecab) {
        return BindSymbol(library, mecab.model_new2, "mecab_model_new2")
            && BindSymbol(library, mecab.model_destroy, "mecab_model_destroy")
            && BindSymbol(library, mecab.model_new_tagger, "mecab_model_new_tagger")
            && BindSymbol(library, mecab.model_new_lattice, "mecab_model_new_lattice")
            && BindSymbol(library, mecab.destroy, "mecab_destroy")
            && BindSymbol(library, mecab.lattice_destroy, "mecab_lattice_destroy")
            && BindSymbol(library, mecab.lattice_set_sentence2, "mecab_lattice_set_sentence2")
            && BindSymbol(library, mecab.parse_lattice, "mecab_parse_lattice")
            && BindSymbol(library, mecab.lattice_get_bos_node, "mecab_lattice_get_bos_node")
            && BindSymbol(library, mecab.lattice_get_begin_nodes, "mecab_lattice_get_begin_nodes");
    });
}
