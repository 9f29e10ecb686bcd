#pragma once
// Libraries opened by their shared object's name at first use, so that a process that
// never needs one neither loads nor relocates it. Each stays open for the process.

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
