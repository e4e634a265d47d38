// libarchive, for reading and writing update packages (gzip-compressed tar): needed when an
// update is unpacked or published, never at start. Without it no archive can be made: the
// functions that make one return null, those that work on one ARCHIVE_FATAL.

#include "lazylibrary.h"

#include <archive.h>
#include <archive_entry.h>

namespace {

// A function-local static: libarchive.so.13 is opened on the first call of any forwarder below and
// kept for the rest of the process.
const LazyLibrary &libarchive()
{
    static const LazyLibrary library("archive", 13);
    return library;
}

} // namespace

// Each function below has libarchive's own signature and a body that looks up its namesake once,
// through the library's handle, so the lookup finds the library's function and not this definition
// of the same name. The first argument is what it returns without the library: nullptr for
// functions giving a pointer, ARCHIVE_FATAL (negative) for status codes and byte counts, and 0 for
// the mode getters.
#define FORWARD(failure, name, ...) LAZY_FORWARD(libarchive(), failure, name, __VA_ARGS__)
// Used for setters that return nothing. Without the library they do nothing, but they are only
// reached with an entry, which archive_entry_new cannot make then.
#define FORWARD_VOID(name, ...) LAZY_FORWARD_VOID(libarchive(), name, __VA_ARGS__)

// Reading.
struct archive *archive_read_new(void) FORWARD(nullptr, archive_read_new)
int archive_read_support_filter_gzip(struct archive *a)
    FORWARD(ARCHIVE_FATAL, archive_read_support_filter_gzip, a)
int archive_read_support_format_tar(struct archive *a)
    FORWARD(ARCHIVE_FATAL, archive_read_support_format_tar, a)
int archive_read_open_filename(struct archive *a, const char *fileName, size_t blockSize)
    FORWARD(ARCHIVE_FATAL, archive_read_open_filename, a, fileName, blockSize)
int archive_read_next_header(struct archive *a, struct archive_entry **entry)
    FORWARD(ARCHIVE_FATAL, archive_read_next_header, a, entry)
la_ssize_t archive_read_data(struct archive *a, void *buffer, size_t size)
    FORWARD(ARCHIVE_FATAL, archive_read_data, a, buffer, size)
int archive_read_free(struct archive *a) FORWARD(ARCHIVE_FATAL, archive_read_free, a)

// Writing.
struct archive *archive_write_new(void) FORWARD(nullptr, archive_write_new)
int archive_write_add_filter_gzip(struct archive *a)
    FORWARD(ARCHIVE_FATAL, archive_write_add_filter_gzip, a)
int archive_write_set_format_pax_restricted(struct archive *a)
    FORWARD(ARCHIVE_FATAL, archive_write_set_format_pax_restricted, a)
int archive_write_open_filename(struct archive *a, const char *fileName)
    FORWARD(ARCHIVE_FATAL, archive_write_open_filename, a, fileName)
int archive_write_header(struct archive *a, struct archive_entry *entry)
    FORWARD(ARCHIVE_FATAL, archive_write_header, a, entry)
la_ssize_t archive_write_data(struct archive *a, const void *data, size_t size)
    FORWARD(ARCHIVE_FATAL, archive_write_data, a, data, size)
int archive_write_close(struct archive *a) FORWARD(ARCHIVE_FATAL, archive_write_close, a)
int archive_write_free(struct archive *a) FORWARD(ARCHIVE_FATAL, archive_write_free, a)

const char *archive_error_string(struct archive *a) FORWARD(nullptr, archive_error_string, a)

// Entries.
struct archive_entry *archive_entry_new(void) FORWARD(nullptr, archive_entry_new)
void archive_entry_free(struct archive_entry *e) FORWARD_VOID(archive_entry_free, e)
const char *archive_entry_pathname(struct archive_entry *e)
    FORWARD(nullptr, archive_entry_pathname, e)
const char *archive_entry_pathname_utf8(struct archive_entry *e)
    FORWARD(nullptr, archive_entry_pathname_utf8, e)
const char *archive_entry_hardlink(struct archive_entry *e)
    FORWARD(nullptr, archive_entry_hardlink, e)
const char *archive_entry_symlink(struct archive_entry *e)
    FORWARD(nullptr, archive_entry_symlink, e)
__LA_MODE_T archive_entry_filetype(struct archive_entry *e)
    FORWARD(0, archive_entry_filetype, e)
__LA_MODE_T archive_entry_perm(struct archive_entry *e) FORWARD(0, archive_entry_perm, e)
void archive_entry_set_pathname_utf8(struct archive_entry *e, const char *name)
    FORWARD_VOID(archive_entry_set_pathname_utf8, e, name)
void archive_entry_set_symlink_utf8(struct archive_entry *e, const char *target)
    FORWARD_VOID(archive_entry_set_symlink_utf8, e, target)
void archive_entry_set_size(struct archive_entry *e, la_int64_t size)
    FORWARD_VOID(archive_entry_set_size, e, size)
void archive_entry_set_filetype(struct archive_entry *e, unsigned int type)
    FORWARD_VOID(archive_entry_set_filetype, e, type)
void archive_entry_set_perm(struct archive_entry *e, __LA_MODE_T perm)
    FORWARD_VOID(archive_entry_set_perm, e, perm)
void archive_entry_set_mtime(struct archive_entry *e, time_t seconds, long nanoseconds)
    FORWARD_VOID(archive_entry_set_mtime, e, seconds, nanoseconds)
