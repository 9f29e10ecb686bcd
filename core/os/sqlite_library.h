#pragma once
// libsqlite3, opened at the first Anki deck written instead of at every start: its
// 2,900 relocations were done by each start of the companion and of the window, and
// only an export to Anki needs it. A system without it still runs; the export then
// says that the library is missing.

#include <sqlite3.h>

struct SqliteLibrary {
    decltype(&sqlite3_open) open;
    decltype(&sqlite3_close) close;
    decltype(&sqlite3_exec) exec;
    decltype(&sqlite3_prepare_v2) prepare_v2;
    decltype(&sqlite3_step) step;
    decltype(&sqlite3_reset) reset;
    decltype(&sqlite3_finalize) finalize;
    decltype(&sqlite3_bind_int64) bind_int64;
    decltype(&sqlite3_bind_text) bind_text;
    decltype(&sqlite3_serialize) serialize;
    decltype(&sqlite3_free) free;
    decltype(&sqlite3_errmsg) errmsg;
};

/// The library, opened at the first call from any thread; nothing when it is not
/// installed (or lacks a function), at every call.
const SqliteLibrary* Sqlite();
