#pragma once
// Libraries opened by their shared object's name at first use, so that a process that
// never needs one neither loads nor relocates it. Each stays open for the process.

#include <optional>

/// The library, or nullptr when it cannot be opened (LastLibraryError says why).
void* OpenSharedLibrary(const char* soname);
/// Why the last open failed, as the dynamic linker words it.
const char* LastLibraryError();
/// The address of the library's symbol name, or nullptr when it has none.
void* SymbolOf(void* library, const char* name);

/// Binds function to the library's symbol name; false when the library has none.
template <typename Function> bool BindSymbol(void* library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(SymbolOf(library, name));
    return function != nullptr;
}

/// The table of a library's functions, bound by bind(library, table) (a BindSymbol for
/// each, joined by &&) at the first call for that table: nullptr, then and at every
/// later call, when the library or one of the symbols is missing.
template <typename Table, typename Bind> const Table* BoundLibrary(const char* soname, Bind bind)
{
    static const std::optional<Table> bound = [&]() -> std::optional<Table> {
        void* library = OpenSharedLibrary(soname);
        Table table{};
        if (!library || !bind(library, table)) return std::nullopt;
        return table;
    }();
    return bound ? &*bound : nullptr;
}
