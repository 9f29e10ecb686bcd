#include "core/os/zinnia_library.h"

#include <dlfcn.h>

#include <optional>

namespace {

template <typename Function> bool Bind(void* library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<ZinniaLibrary> Open()
{
    // Never closed: a recogniser's model may live as long as the process.
    void* library = dlopen(QUILLMERE_ZINNIA_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::nullopt;
    ZinniaLibrary zinnia{};
    const bool bound = Bind(library, zinnia.recognizer_new, "zinnia_recognizer_new")
        && Bind(library, zinnia.recognizer_destroy, "zinnia_recognizer_destroy")
        && Bind(library, zinnia.recognizer_open_from_ptr, "zinnia_recognizer_open_from_ptr")
        && Bind(library, zinnia.recognizer_strerror, "zinnia_recognizer_strerror")
        && Bind(library, zinnia.recognizer_classify, "zinnia_recognizer_classify")
        && Bind(library, zinnia.character_new, "zinnia_character_new")
        && Bind(library, zinnia.character_destroy, "zinnia_character_destroy")
        && Bind(library, zinnia.character_set_width, "zinnia_character_set_width")
        && Bind(library, zinnia.character_set_height, "zinnia_character_set_height")
        && Bind(library, zinnia.character_add, "zinnia_character_add")
        && Bind(library, zinnia.result_value, "zinnia_result_value") && Bind(library, zinnia.result_score, "zinnia_result_score")
        && Bind(library, zinnia.result_size, "zinnia_result_size")
        && Bind(library, zinnia.result_destroy, "zinnia_result_destroy");
    if (!bound) return std::nullopt;
    return zinnia;
}

} // namespace

const ZinniaLibrary* Zinnia()
{
    static const std::optional<ZinniaLibrary> zinnia = Open();
    return zinnia ? &*zinnia : nullptr;
}
