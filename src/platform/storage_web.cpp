#include "platform/storage.h"

// From the page's own library (web/delvo_library.js): copies a file into the
// browser's storage and writes it through.
extern "C" void delvo_keep_file(const char* path);

int SavesEachResult() {
    return 1;
}

void KeepFile(const char* path) {
    if (path) delvo_keep_file(path);
}
