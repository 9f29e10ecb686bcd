#include "core/os/sqlite_library.h"

#include <dlfcn.h>

#include <optional>

namespace {

template <typename Function> bool Bind(void* library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<SqliteLibrary> Open()
{
    // Never closed: opening it again for a second deck would cost what it saves.
    void* library = dlopen(QUILLMERE_SQLITE_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::nullopt;
    SqliteLibrary sqlite{};
    const bool bound = Bind(library, sqlite.open, "sqlite3_open") && Bind(library, sqlite.close, "sqlite3_close")
        && Bind(library, sqlite.exec, "sqlite3_exec") && Bind(library, sqlite.prepare_v2, "sqlite3_prepare_v2")
        && Bind(library, sqlite.step, "sqlite3_step") && Bind(library, sqlite.reset, "sqlite3_reset")
        && Bind(library, sqlite.finalize, "sqlite3_finalize") && Bind(library, sqlite.bind_int64, "sqlite3_bind_int64")
        && Bind(library, sqlite.bind_text, "sqlite3_bind_text") && Bind(library, sqlite.serialize, "sqlite3_serialize")
        && Bind(library, sqlite.free, "sqlite3_free") && Bind(library, sqlite.errmsg, "sqlite3_errmsg");
    if (!bound) return std::nullopt;
    return sqlite;
}

} // namespace

const SqliteLibrary* Sqlite()
{
    static const std::optional<SqliteLibrary> sqlite = Open();
    return sqlite ? &*sqlite : nullptr;
}
