#include "platform/storage.h"

// The files are written straight onto the medium and the program is left
// only through the title screen, which saves the rankings on the way out.

int SavesEachResult() {
    return 0;
}

void KeepFile(const char*) {}
