#include "platform/storage.h"

#include <cstdio>

#include <unistd.h>

int ReplaceFileSafely(const char* path, const std::string& text, int (*beforeReplace)(const char* newPath)) {
    const std::string newPath = std::string(path) + ".new";
    FILE* file = fopen(newPath.c_str(), "wb");
    if (!file) return -1;
    bool written = fwrite(text.data(), 1, text.size(), file) == text.size();
    // On the medium before it replaces the old file.
    if (fflush(file) != 0 || fsync(fileno(file)) != 0) written = false;
    if (fclose(file) != 0) written = false;
    // A test stops here as a power cut would: the new file stays beside the old.
    if (written && beforeReplace && beforeReplace(newPath.c_str()) != 0) return -1;
    if (!written || rename(newPath.c_str(), path) != 0) {
        remove(newPath.c_str());
        return -1;
    }
    sync();
    return 0;
}
