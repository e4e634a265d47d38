#pragma once

#include <QString>

#include <exception>
#include <typeinfo>

// What the error window and the log tell about an exception: a readable class name and the
// message.
struct ExceptionInfo
{
    QString className; // "DbError", "std::runtime_error", "int", ...
    QString message;   // what(); empty for exceptions that carry no text
};

ExceptionInfo describeException(std::exception_ptr error);

// The demangled name of a type without its namespaces ("db::DbError" -> "DbError"); the
// standard library's names keep "std::".
QString readableTypeName(const std::type_info &type);
QString readableTypeName(const char *mangledName);
