/*
 * Binds the SQLite functions into one table at the first call and returns that same table, or
 * nullptr, from then on.
 */
#include "core/os/sqlite_library.h"

#include "core/os/shared_library.h"

const SqliteLibrary* Sqlite()
{
    // Never closed: opening it again for a second deck would cost what it saves.
    return BoundLibrary<SqliteLibrary>(QUILLMERE_SQLITE_SONAME, [](void* library, SqliteLibrary& sqlite) {
        // All or nothing: a library built without sqlite3_serialize leaves no table at all, so one
        // test of the pointer covers each member. A buffer from serialize goes back through free
        // of this same library.
        return BindSymbol(library, sqlite.open, "sqlite3_open") && BindSymbol(library, sqlite.close, "sqlite3_close")
            && BindSymbol(library, sqlite.exec, "sqlite3_exec") && BindSymbol(library, sqlite.prepare_v2, "sqlite3_prepare_v2")
            && BindSymbol(library, sqlite.step, "sqlite3_step") && BindSymbol(library, sqlite.reset, "sqlite3_reset")
            && BindSymbol(library, sqlite.finalize, "sqlite3_finalize")
            && BindSymbol(library, sqlite.bind_int64, "sqlite3_bind_int64")
            && BindSymbol(library, sqlite.bind_text, "sqlite3_bind_text")
            && BindSymbol(library, sqlite.serialize, "sqlite3_serialize") && BindSymbol(library, sqlite.free, "sqlite3_free")
            && BindSymbol(library, sqlite.errmsg, "sqlite3_errmsg");
    });
}
