#pragma once

#include <QString>

// The operating system's credential store through QtKeychain lives in a module of its own
// (modules/orvendo-keychain), opened with the first question to the store: the program starts
// without QtKeychain and the libraries it brings.

enum class KeychainOperation { Read, Write, Remove };
enum class KeychainOutcome { Done, NotFound, Unavailable, Failed };

// The module's function (a KeychainOperation in, a KeychainOutcome out): runs one job on the
// entry `key` of `service` to its end, but never longer than timeoutMs. Read puts the secret in
// data, Write stores data. Unavailable: there is no store, or it did not answer in time.
extern "C" int orvendoKeychainJob(int operation, const QString *service, const QString *key,
                                  QString *data, int timeoutMs);
