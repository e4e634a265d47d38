#pragma once

#include <QFunctionPointer>

class QLibrary;

// Libraries the program calls directly but needs late or seldom, opened on the first call of
// one of their functions rather than with the program, which then starts without loading them.
// Each function the program calls is defined in this folder with the library's own signature
// and forwards to the library's function of that name. When the library cannot be opened,
// every forwarder returns its library's failure value, which the callers already handle. The
// package names these libraries among its dependencies by hand: dpkg-shlibdeps does not see a
// library opened at run time.

// The library lib<name>.so.<version>, opened when the object is made (make it a function's
// static, so that this happens on the first call) and kept open for the process.
class LazyLibrary
{
public:
    LazyLibrary(const char *name, int version);

    // The library's function `symbol`; nullptr when the library or the function is missing.
    QFunctionPointer resolve(const char *symbol) const;

private:
    QLibrary *m_library = nullptr;
};

// Inside a forwarder: `real`, the function of the same name and type in `library`, resolved on
// the forwarder's first call.
#define LAZY_REAL(library, name)                                                                   \
    static const auto real = reinterpret_cast<decltype(&::name)>((library).resolve(#name))

// The body of a forwarder that passes its arguments on and returns what the library's function
// returns, or `failure` without the library.
#define LAZY_FORWARD(library, failure, name, ...)                                                  \
    {                                                                                              \
        LAZY_REAL(library, name);                                                                  \
        return real ? real(__VA_ARGS__) : failure;                                                 \
    }

// The same for a function that returns nothing: without the library it does nothing.
#define LAZY_FORWARD_VOID(library, name, ...)                                                      \
    {                                                                                              \
        LAZY_REAL(library, name);                                                                  \
        if (real)                                                                                  \
            real(__VA_ARGS__);                                                                     \
    }
