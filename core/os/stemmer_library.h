#pragma once
// The Snowball stemmer (libstemmer), opened at the first English keyword instead of at
// every start: linked in, its tables of every language it knows (15,000 pointers)
// were relocated by each start of the companion and of the window, writing a hundred
// fresh pages, and a look-up of a Japanese word never stems. A system without it
// still runs; English words then go unstemmed.

#include <libstemmer.h>

struct SnowballLibrary {
    decltype(&sb_stemmer_new) create;
    decltype(&sb_stemmer_delete) destroy;
    decltype(&sb_stemmer_stem) stem;
    decltype(&sb_stemmer_length) length;
};

/// The library, opened at the first call from any thread; nothing when it is not
/// installed (or lacks a function), at every call.
const SnowballLibrary* Snowball();
