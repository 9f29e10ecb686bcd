#pragma once
// MeCab, the morphological analyser, opened at its first use instead of at every start:
// its library and the C++ runtime it brings cost each start of the companion about a
// millisecond, and most look-ups never cut a sentence. A system without it still runs;
// the analyser is then missing, as it is without a dictionary for it.

#include <mecab.h>

struct MecabLibrary {
    decltype(&mecab_model_new2) model_new2;
    decltype(&mecab_model_destroy) model_destroy;
    decltype(&mecab_model_new_tagger) model_new_tagger;
    decltype(&mecab_model_new_lattice) model_new_lattice;
    decltype(&mecab_destroy) destroy;
    decltype(&mecab_lattice_destroy) lattice_destroy;
    decltype(&mecab_lattice_set_sentence2) lattice_set_sentence2;
    decltype(&mecab_parse_lattice) parse_lattice;
    decltype(&mecab_lattice_get_bos_node) lattice_get_bos_node;
    decltype(&mecab_lattice_get_begin_nodes) lattice_get_begin_nodes;
};

/// The library, opened at the first call from any thread; nothing when it is not
/// installed (or lacks a function), at every call.
const MecabLibrary* Mecab();
