#include "core/os/shared_library.h"

#include <dlfcn.h>

void* OpenSharedLibrary(const char* soname) { return dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

const char* LastLibraryError()
{
    const char* error = dlerror();
    return error ? error : "unknown error";
}

void* SymbolOf(void* library, const char* name) { return dlsym(library, name); }
