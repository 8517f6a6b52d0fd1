/*
 * Opens a file without blocking, checks the opened descriptor rather than the name, and returns a
 * blocking stdio stream that the caller must close.
 */
#include "platform/read_file.h"

#include <cerrno>
#include <string>
#include "platform/file_places.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FILE* OpenFileForReading(const char* path, long long maxBytes) {
    // Without waiting: a FIFO then opens at once, and is refused below.
    const int fd = open(PlaceOf(path, PlaceForReading).c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat info;
    int error = 0;
    if (fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = EINVAL;
    else if (info.st_size > maxBytes)
        error = EFBIG;
    else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    FILE* file = error ? nullptr : fdopen(fd, "rb");
    // When fdopen fails the descriptor is still ours to close; close may change errno, so the
    // reason is put back after it.
    if (!file) {
        if (!error) error = errno;
        close(fd);
        errno = error;
    }
    return file;
}
