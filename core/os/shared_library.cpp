/*
 * Reaches the dynamic linker through the SystemCalls table.
 */
#include "core/os/shared_library.h"

#include "core/os/system_calls.h"

#include <dlfcn.h>

void* OpenSharedLibrary(const char* soname) { return SystemCalls.dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

const char* LastLibraryError()
{
    // dlerror clears the message it returns, so asking twice in a row gives the fallback.
    const char* error = SystemCalls.dlerror();
    return error ? error : "unknown error";
}

void* SymbolOf(void* library, const char* name) { return SystemCalls.dlsym(library, name); }
