#pragma once

#include <QString>

#include <exception>

// True when an error shows a lost database connection: the error then starts the reconnect
// test instead of the error window. Recognises the old provider's and socket library's texts
// (plain, case-sensitive substring search) and what our own drivers report.
bool HataKontrol(const QString &message);
bool HataKontrol(const std::exception &error);
bool HataKontrol(std::exception_ptr error);
