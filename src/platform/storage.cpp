#include "platform/storage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include "platform/file_places.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

sigset_t heldBefore;

const char* failedStep = "cant write";
int failedError = 0;

int Fail(const char* step, int error, const std::string& newPath) {
    failedStep = step;
    failedError = error;
    remove(newPath.c_str());
    return -1;
}

}  // namespace

int ReplaceFileSafely(const char* name, const std::string& text, int (*beforeReplace)(const char* newPath)) {
    const std::string place = PlaceOf(name, PlaceForWriting);
    const char* const path = place.c_str();
    // An installed game with no home for the player's files has nowhere to write.
    if (place.empty()) {
        failedStep = "cant open";
        failedError = ENOENT;
        return -1;
    }
    const std::string newPath = place + ".new";
    // Made afresh: whatever stood there (a FIFO would wait for a reader) goes first.
    unlink(newPath.c_str());
    const int fd = open(newPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) {
        failedStep = "cant open";
        failedError = errno;
        return -1;
    }
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        const int error = errno;
        close(fd);
        return Fail("cant open", error, newPath);
    }
    int error = 0;
    if (fwrite(text.data(), 1, text.size(), file) != text.size()) error = errno;
    // On the medium before it replaces the old file.
    if ((fflush(file) != 0 || fsync(fileno(file)) != 0) && !error) error = errno;
    if (fclose(file) != 0 && !error) error = errno;
    if (error) return Fail("cant write", error, newPath);
    // A test stops here as a power cut would: the new file stays beside the old.
    if (beforeReplace && beforeReplace(newPath.c_str()) != 0) {
        failedStep = "cant replace";
        failedError = 0;
        return -1;
    }
    if (rename(newPath.c_str(), path) != 0) return Fail("cant replace", errno, newPath);
    sync();
    return 0;
}

void ReportSafeWriteFailure(const char* path) {
    if (failedError)
        fprintf(stderr, "%s %s: %s\n", failedStep, path, strerror(failedError));
    else
        fprintf(stderr, "%s %s\n", failedStep, path);
}

void HoldEndingSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGHUP);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    sigprocmask(SIG_BLOCK, &ending, &heldBefore);
}

void ReleaseEndingSignals() {
    sigprocmask(SIG_SETMASK, &heldBefore, nullptr);
}
