/*
 * Turns an exception_ptr into a class name and a message. It rethrows the exception and reads
 * what() from std::exception types; for any other type it asks the C++ ABI for the current
 * exception's type. Names are demangled and lose their scope unless they start with "std::".
 */
#include "exceptioninfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace {

QString demangle(const char *mangledName)
{
    if (!mangledName)
        return QString();
    int status = 0;
    // __cxa_demangle allocates with malloc, so the result is freed with std::free. On failure
    // status is non-zero, and the mangled name is returned as it is.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), &std::free);
    return QString::fromUtf8(status == 0 && demangled ? demangled.get() : mangledName);
}

// The position of the last "::" outside template arguments.
qsizetype lastScopeSeparator(const QString &name)
{
    int depth = 0;
    // Scans from the end, counting '>' up and '<' down. So for "ns::A<b::C>" the "::" inside the
    // brackets is skipped and the result becomes "A<b::C>". Stopping at i > 0 keeps i - 1 valid.
    for (qsizetype i = name.size() - 1; i > 0; --i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char('>'))
            ++depth;
        else if (c == QLatin1Char('<'))
            --depth;
        else if (depth == 0 && c == QLatin1Char(':') && name.at(i - 1) == QLatin1Char(':'))
            return i - 1;
    }
    return -1;
}

} // namespace

QString readableTypeName(const char *mangledName)
{
    const QString name = demangle(mangledName);
    // Standard library names keep their full scope, e.g. "std::runtime_error".
    if (name.startsWith(QLatin1String("std::")))
        return name;
    const qsizetype separator = lastScopeSeparator(name);
    return separator < 0 ? name : name.mid(separator + 2);
}

QString readableTypeName(const std::type_info &type)
{
    return readableTypeName(type.name());
}

ExceptionInfo describeException(std::exception_ptr error)
{
    ExceptionInfo info;
    // A null pointer gives an empty class name and message.
    if (!error)
        return info;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        info.className = readableTypeName(typeid(e));
        info.message = QString::fromUtf8(e.what());
    } catch (...) {
        // Not derived from std::exception: only its type is known.
        if (const std::type_info *type = abi::__cxa_current_exception_type())
            info.className = readableTypeName(*type);
    }
    return info;
}
