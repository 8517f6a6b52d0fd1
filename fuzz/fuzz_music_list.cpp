// The music list reader: any list reads without harm, and every name it
// keeps fits the module path.

#include "sound/music.h"

#include "fuzz_common.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string list = fuzz::WriteScratch("mod.txt", data, size);
    if (LoadMusicListFrom(list.c_str()) != 0) fuzz::Broken("a written list could not be read");
    for (const char* name : {titleModule, hiscoreModule, gameModule})
        if (name && strlen(name) > static_cast<size_t>(ListLineMax))
            fuzz::Broken("a name longer than a line");
    FreeMusicList();
    return 0;
}
