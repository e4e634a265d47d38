// libcurl, loaded when the first transfer needs it rather than with the program: it brings some
// two dozen libraries (TLS, Kerberos, LDAP, SSH, …) whose loading and set-up took a fifth of the
// program's start, while most sessions use it late or never (login picture, connection checks,
// mail, updates). The functions the program calls are defined here with libcurl's own
// signatures and forward to the library, which is opened once, on the first call. Without the
// library a transfer cannot start: curl_easy_init() returns null (its callers report that) and
// curl_global_init() an error. The package names libcurl4 among its dependencies by hand,
// since dpkg-shlibdeps does not see a library opened at run time.

#define CURL_DISABLE_TYPECHECK // the functions are defined below, not wrapped in checks
#include <curl/curl.h>

#include "platform/lazy/lazylibrary.h"

#include <cstdarg>

namespace {

const LazyLibrary &libcurl()
{
    static const LazyLibrary library("curl", 4);
    return library;
}

// The library's function of the same name and type as the one being defined.
#define REAL(name) LAZY_REAL(libcurl(), name)

} // namespace

CURLcode curl_global_init(long flags)
{
    REAL(curl_global_init);
    return real ? real(flags) : CURLE_FAILED_INIT;
}

CURL *curl_easy_init(void)
{
    REAL(curl_easy_init);
    return real ? real() : nullptr;
}

// The value's type follows from the option's number range (CURLOPTTYPE_*), as in libcurl.
CURLcode curl_easy_setopt(CURL *curl, CURLoption option, ...)
{
    REAL(curl_easy_setopt);
    if (!real)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = real(curl, option, va_arg(args, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = real(curl, option, va_arg(args, void *));
    else if (option < CURLOPTTYPE_OFF_T)
        result = real(curl, option, va_arg(args, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        result = real(curl, option, va_arg(args, curl_off_t));
    else
        result = real(curl, option, va_arg(args, void *));
    va_end(args);
    return result;
}

// Every kind of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL *curl, CURLINFO info, ...)
{
    REAL(curl_easy_getinfo);
    if (!real)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    const CURLcode result = real(curl, info, va_arg(args, void *));
    va_end(args);
    return result;
}

CURLcode curl_easy_perform(CURL *curl)
{
    REAL(curl_easy_perform);
    return real ? real(curl) : CURLE_FAILED_INIT;
}

void curl_easy_cleanup(CURL *curl)
{
    REAL(curl_easy_cleanup);
    if (real)
        real(curl);
}

const char *curl_easy_strerror(CURLcode code)
{
    REAL(curl_easy_strerror);
    return real ? real(code) : "libcurl yüklenemedi";
}

struct curl_slist *curl_slist_append(struct curl_slist *list, const char *text)
{
    REAL(curl_slist_append);
    return real ? real(list, text) : nullptr;
}

void curl_slist_free_all(struct curl_slist *list)
{
    REAL(curl_slist_free_all);
    if (real)
        real(list);
}
