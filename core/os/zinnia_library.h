#pragma once
// libzinnia, the handwriting recogniser, opened at its first use instead of at every
// start: it is a C++ library, and with it the C++ runtime, the maths library and the
// unwinder were loaded and relocated by each start of the companion (about 5,300 of
// its 8,800 relocations), which only a drawing ever needs. A system without it still
// runs; handwriting is then missing, as it is without a model for it.

#include <zinnia.h>

struct ZinniaLibrary {
    decltype(&zinnia_recognizer_new) recognizer_new;
    decltype(&zinnia_recognizer_destroy) recognizer_destroy;
    decltype(&zinnia_recognizer_open_from_ptr) recognizer_open_from_ptr;
    decltype(&zinnia_recognizer_strerror) recognizer_strerror;
    decltype(&zinnia_recognizer_classify) recognizer_classify;
    decltype(&zinnia_character_new) character_new;
    decltype(&zinnia_character_destroy) character_destroy;
    decltype(&zinnia_character_set_width) character_set_width;
    decltype(&zinnia_character_set_height) character_set_height;
    decltype(&zinnia_character_add) character_add;
    decltype(&zinnia_result_value) result_value;
    decltype(&zinnia_result_score) result_score;
    decltype(&zinnia_result_size) result_size;
    decltype(&zinnia_result_destroy) result_destroy;
};

/// The library, opened at the first call from any thread; nothing when it is not
/// installed (or lacks a function), at every call.
const ZinniaLibrary* Zinnia();
