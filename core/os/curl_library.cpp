/*
 * Loads libcurl at run time and hands out one table of its functions. The first call to Curl runs
 * Open, which loads the library, binds each function by name and initialises libcurl; later calls
 * return the same table. Any failure on the way is thrown, so callers never receive a table with a
 * missing entry.
 */
#include "core/os/curl_library.h"

#include "core/os/shared_library.h"

#include <stdexcept>
#include <string>

namespace {

// Function is deduced from the table's field, whose type comes from curl's own header, so each
// pointer keeps its declared signature.
template <typename Function> void Bind(void* library, Function& function, const char* name)
{
    if (!BindSymbol(library, function, name)) throw std::runtime_error(std::string(QUILLMERE_CURL_SONAME " has no ") + name);
}

CurlLibrary Open()
{
    // Never closed: libcurl keeps process-wide state from curl_global_init on.
    void* library = OpenSharedLibrary(QUILLMERE_CURL_SONAME);
    if (!library) throw std::runtime_error(LastLibraryError());
    CurlLibrary curl{};
    Bind(library, curl.global_init, "curl_global_init");
    Bind(library, curl.easy_init, "curl_easy_init");
    Bind(library, curl.easy_setopt, "curl_easy_setopt");
    Bind(library, curl.easy_getinfo, "curl_easy_getinfo");
    Bind(library, curl.easy_pause, "curl_easy_pause");
    Bind(library, curl.easy_strerror, "curl_easy_strerror");
    Bind(library, curl.easy_cleanup, "curl_easy_cleanup");
    Bind(library, curl.multi_init, "curl_multi_init");
    Bind(library, curl.multi_add_handle, "curl_multi_add_handle");
    Bind(library, curl.multi_perform, "curl_multi_perform");
    Bind(library, curl.multi_poll, "curl_multi_poll");
    Bind(library, curl.multi_info_read, "curl_multi_info_read");
    Bind(library, curl.multi_remove_handle, "curl_multi_remove_handle");
    Bind(library, curl.multi_cleanup, "curl_multi_cleanup");
    Bind(library, curl.slist_append, "curl_slist_append");
    Bind(library, curl.slist_free_all, "curl_slist_free_all");
    Bind(library, curl.url, "curl_url");
    Bind(library, curl.url_set, "curl_url_set");
    Bind(library, curl.url_get, "curl_url_get");
    Bind(library, curl.url_cleanup, "curl_url_cleanup");
    Bind(library, curl.free, "curl_free");
    // Comes after the binding because it is called through the table. Open runs inside a static's
    // initialiser, so other threads calling Curl meanwhile wait until this is done.
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("curl_global_init failed");
    return curl;
}

} // namespace

const CurlLibrary& Curl()
{
    // A failed opening is tried again at the next call: a static's initialiser that
    // throws leaves it uninitialised.
    static const CurlLibrary curl = Open();
    return curl;
}
