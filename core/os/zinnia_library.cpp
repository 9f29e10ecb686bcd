/*
 * Fills a table with the addresses of the handwriting library's functions, found by name at run
 * time, so callers reach them through pointers. Zinnia gives BoundLibrary the library's name and a
 * function that binds the table and tells whether it is complete.
 */
#include "core/os/zinnia_library.h"

#include "core/os/shared_library.h"

const ZinniaLibrary* Zinnia()
{
    // Never closed: a recogniser's model may live as long as the process.
    return BoundLibrary<ZinniaLibrary>(QUILLMERE_ZINNIA_SONAME, [](void* library, ZinniaLibrary& zinnia) {
        // The chain stops at the first name that cannot be bound and yields false, so success
        // means that all fourteen pointers are set. A function added to ZinniaLibrary needs its
        // own line here.
        return BindSymbol(library, zinnia.recognizer_new, "zinnia_recognizer_new")
            && BindSymbol(library, zinnia.recognizer_destroy, "zinnia_recognizer_destroy")
            && BindSymbol(library, zinnia.recognizer_open_from_ptr, "zinnia_recognizer_open_from_ptr")
            && BindSymbol(library, zinnia.recognizer_strerror, "zinnia_recognizer_strerror")
            && BindSymbol(library, zinnia.recognizer_classify, "zinnia_recognizer_classify")
            && BindSymbol(library, zinnia.character_new, "zinnia_character_new")
            && BindSymbol(library, zinnia.character_destroy, "zinnia_character_destroy")
            && BindSymbol(library, zinnia.character_set_width, "zinnia_character_set_width")
            && BindSymbol(library, zinnia.character_set_height, "zinnia_character_set_height")
            && BindSymbol(library, zinnia.character_add, "zinnia_character_add")
            && BindSymbol(library, zinnia.result_value, "zinnia_result_value")
            && BindSymbol(library, zinnia.result_score, "zinnia_result_score")
            && BindSymbol(library, zinnia.result_size, "zinnia_result_size")
            && BindSymbol(library, zinnia.result_destroy, "zinnia_result_destroy");
    });
}
