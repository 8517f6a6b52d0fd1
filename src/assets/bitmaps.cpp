/*
 * Keeps BMP pictures in numbered slots, owning each picture and the runs that speed up its
 * drawing. Files come in through LoadCheckedBmp, which has CheckBmpHeader judge the first bytes
 * before SDL decodes anything. A set is made by CBmpsInit, filled singly or from a list, then
 * converted, keyed and given its runs by CBmpsMakeRuns before it is drawn by slot. That order
 * matters: runs are found from a slot's present surface, so loading or converting a slot throws
 * its runs away.
 */
#include "assets/bitmaps.h"

#include "platform/display.h"
#include "platform/file_places.h"
#include "platform/read_file.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

CBmps* blockBitmaps = nullptr;
CBmps* charaBitmaps = nullptr;
CBmps* otherBitmaps = nullptr;
CBmps* playerBitmaps = nullptr;
CBmps* pauseBitmaps = nullptr;

namespace {

// Longest bitmap path a list line may give, NUL excluded.
constexpr size_t BitmapPathMax = 4095;
// Far beyond any picture of the game's: a 4096x4096 picture of 32-bit pixels.
constexpr long long BitmapMaxBytes = 64LL << 20;

// Slot numbers can come straight from a list file, so negative and huge ones do arrive here. The
// set itself must exist; callers test that first.
bool SlotInRange(const CBmps* set, int slot) {
    return slot >= 0 && slot < set->nums;
}

// A slot's picture is replaced or gone: its runs go with it.
void DropRuns(CBmps* set, int slot) {
    if (!set->runs) return;
    FreeKeyedRuns(set->runs[slot]);
    set->runs[slot] = nullptr;
}

// The key is mapped through the picture's own pixel format, so it has to be worked out for each
// surface. In a paletted picture SDL takes the nearest palette entry.
void KeyMagenta(SDL_Surface* surface) {
    SDL_SetColorKey(surface, SDL_SRCCOLORKEY, SDL_MapRGB(surface->format, 255, 0, 255));
}

// Text that is no number gives slot 0. Clamping keeps a huge number from wrapping into a real
// slot: with a 64-bit long, 4294967297 would narrow to 1, but becomes INT_MAX, which is never
// below nums and so is refused.
int ParseSlot(const char* text) {
    long v = strtol(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Low byte first, whatever the machine's own order: 0x34 0x12 gives 0x1234.
unsigned Le16(const unsigned char* p) {
    return p[0] | p[1] << 8;
}

// The top byte is widened before its shift, since 0x80 or more shifted by 24 would not fit an int.
unsigned long Le32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<unsigned long>(p[3]) << 24;
}

// Reads 32 bits as two's complement even where long has 64 bits and a plain cast would stay
// positive. For 0xFFFFFFFE: less 0x80000000 is 2147483646, less 0x7FFFFFFF is -1, less 1 is -2.
long Signed32(unsigned long v) {
    return v > 0x7FFFFFFFUL ? static_cast<long>(v - 0x80000000UL) - 0x7FFFFFFFL - 1 : static_cast<long>(v);
}

// The compressions SDL's loader reads.
enum { BmpRgb = 0, BmpRle8 = 1, BmpRle4 = 2, BmpBitfields = 3 };

}  // namespace

int CheckBmpHeader(const unsigned char* bytes, unsigned long long size, unsigned long long fileSize) {
    // 18 bytes are the 14-byte file header and the 4-byte size of the info header, which decides
    // how the rest is read.
    if (!bytes || size < 18 || size > fileSize || bytes[0] != 'B' || bytes[1] != 'M') return -1;
    const unsigned long long pixelOffset = Le32(bytes + 10);
    const unsigned long long infoSize = Le32(bytes + 14);
    long long width, height;
    unsigned long long bits, compression = BmpRgb, colours = 0, paletteEntry = 4, masks = 0;
    // Each header kind needs its own fields within the bytes read: 14 + 12 = 26 here, 14 + 40 = 54
    // for the longer kind.
    if (infoSize == 12) {
        // The old core header: sides of 16 bits, palette entries of 3 bytes.
        if (size < 26) return -1;
        width = Le16(bytes + 18);
        height = Le16(bytes + 20);
        bits = Le16(bytes + 24);
        paletteEntry = 3;
    } else if (infoSize >= 40) {
        if (size < 54) return -1;
        width = Signed32(Le32(bytes + 18));
        height = Signed32(Le32(bytes + 22));
        bits = Le16(bytes + 28);
        compression = Le32(bytes + 30);
        colours = Le32(bytes + 46);
    } else {
        return -1;
    }
    // infoSize can be anything up to 32 bits; in 64 bits this sum cannot wrap past the test below.
    const unsigned long long headerEnd = 14 + infoSize;
    if (headerEnd > fileSize) return -1;
    switch (compression) {
    case BmpRgb:
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return -1;
        break;
    case BmpRle8:
        if (bits != 8) return -1;
        break;
    case BmpRle4:
        if (bits != 4) return -1;
        break;
    case BmpBitfields:
        // Three colour masks right after the first 40 bytes of the header,
        // outside a 40-byte one; a 64-byte OS/2 header means something else by 3.
        if ((bits != 16 && bits != 32) || infoSize == 64) return -1;
        if (infoSize == 40) masks = 12;
        // The masks end at byte 66 in either layout. The test on headerEnd does not cover this: a
        // 44-byte header ends at 58.
        if (14 + 40 + 12 > fileSize) return -1;
        break;
    default: return -1;
    }
    // Top-down pictures give a negative height.
    if (height < 0) height = -height;
    // Only height may be negative in the file; a negative width is refused. Bounding both sides
    // here also keeps the size sums below small.
    if (width <= 0 || height == 0 || width > BmpSideMax || height > BmpSideMax) return -1;
    if (bits <= 8) {
        const unsigned long long most = 1ULL << bits;
        // A count of 0 stands for the full palette, 256 entries at 8 bits.
        if (colours == 0) colours = most;
        if (colours > most) return -1;
    } else {
        colours = 0;
    }
    // An offset of 0 means the pixels follow the header, masks and palette directly: a 40-byte
    // header with 256 colours gives 54 + 256 * 4 = 1078.
    const unsigned long long pixelStart =
        pixelOffset ? pixelOffset : headerEnd + masks + colours * paletteEntry;
    // This also keeps fileSize - pixelStart in the last line from wrapping below zero.
    if (pixelStart >= fileSize) return -1;
    // Run-length pictures are smaller than their pixels; their size is bounded
    // by the sides alone.
    if (compression == BmpRle8 || compression == BmpRle4) return 0;
    // Rows are padded to 4 bytes; the last one may go without its padding.
    const unsigned long long rowBits = static_cast<unsigned long long>(width) * bits;
    // Two 24-bit pixels are 48 bits: (48 + 31) / 32 * 4 = 8 bytes a row. Two such rows need 8 + 6
    // = 14 bytes, as the last counts without padding.
    const unsigned long long rowBytes = (rowBits + 31) / 32 * 4;
    const unsigned long long needed =
        rowBytes * static_cast<unsigned long long>(height - 1) + (rowBits + 7) / 8;
    return needed <= fileSize - pixelStart ? 0 : -1;
}

SDL_Surface* LoadCheckedBmp(const char* path) {
    // The header is read with the C library, not through an SDL stream: the
    // web's SDL emulation hands out streams that are bare names, which only
    // its own loader can read.
    FILE* file = OpenFileForReading(path, BitmapMaxBytes);
    if (!file) return nullptr;
    unsigned char header[BmpHeaderBytes];
    // A file shorter than the buffer is no error here; CheckBmpHeader is told how many bytes
    // really came.
    const size_t got = fread(header, 1, sizeof header, file);
    const long fileSize = fseek(file, 0, SEEK_END) == 0 ? ftell(file) : -1;
    fclose(file);
    // A failed seek or tell leaves fileSize at -1, which is below got and so refused before the
    // cast to unsigned.
    if (got == 0 || fileSize < static_cast<long>(got) ||
        CheckBmpHeader(header, got, static_cast<unsigned long long>(fileSize)) != 0)
        return nullptr;
    // The final 1 hands the stream to SDL, which closes it whether or not the picture loads.
    return SDL_LoadBMP_RW(SDL_RWFromFile(PlaceOf(path, PlaceForReading).c_str(), "rb"), 1);
}

CBmps* CBmpsInit(int nums) {
    if (nums < 0) return nullptr;
    // Zeroed memory is what marks a slot as empty, with neither picture nor runs.
    CBmps* set = static_cast<CBmps*>(calloc(1, sizeof(CBmps)));
    if (!set) {
        fprintf(stderr, "ERROR:NO MEMORY at CBmpsInit()\n");
        return nullptr;
    }
    set->nums = nums;
    // At least one entry, so that an empty set is not mistaken for a failed allocation.
    set->surfaces = static_cast<SDL_Surface**>(calloc(nums > 0 ? nums : 1, sizeof(SDL_Surface*)));
    set->runs = static_cast<KeyedRuns**>(calloc(nums > 0 ? nums : 1, sizeof(KeyedRuns*)));
    // Either array may be the one that failed; free takes a null pointer, so both are released
    // alike.
    if (!set->surfaces || !set->runs) {
        fprintf(stderr, "ERROR:NO MEMORY at CBmpsInit()\n");
        free(set->surfaces);
        free(set->runs);
        free(set);
        return nullptr;
    }
    set->next = 0;
    return set;
}

int CBmpsLoad(CBmps* set, const char* path, int slot) {
    if (!set) return -1;
    // Set before any check, so after a failure next still names this slot and CBmpsLoadNext tries
    // it again. Only success moves it on.
    set->next = slot;
    if (!SlotInRange(set, slot)) {
        fprintf(stderr, "ERROR:excess CBmps.nums %d\n", slot);
        return -1;
    }
    if (!path) path = "";
    // The replaced bitmap goes at once: nobody else holds it.
    if (set->surfaces[slot]) SDL_FreeSurface(set->surfaces[slot]);
    DropRuns(set, slot);
    // The old picture is already gone, so a failed load leaves the slot empty instead of holding a
    // freed pointer.
    set->surfaces[slot] = LoadCheckedBmp(path);
    if (!set->surfaces[slot]) {
        fprintf(stderr, "ERROR:NO MEMORY or cant find %s at CBmpsLoad()\n", path);
        return -1;
    }
    set->next = slot + 1;
    return 0;
}

int CBmpsLoadNext(CBmps* set, const char* path) {
    if (!set) return -1;
    // The result is not passed on: a failed load shows only in its message. The keying below
    // covers the whole set, including slots loaded without a key or with another colour.
    CBmpsLoad(set, path, set->next);
    CBmpsSetColorKey(set, 255, 0, 255);
    return 0;
}

int CBmpsLoadFromFile(CBmps* set, const char* listPath, const char* prefix) {
    if (!set) {
        fprintf(stderr, "ERROR:must allocate CBmps before CBmpsLoadFromFile()\n");
        return -1;
    }
    if (!listPath) listPath = "";
    if (!prefix) prefix = "";
    FILE* list = OpenFileForReading(listPath, TextFileMaxBytes);
    if (!list) {
        fprintf(stderr, "ERROR:cant open %s\n", listPath);
        return -1;
    }
    const size_t prefixLength = strlen(prefix);
    char line[4096];
    char path[BitmapPathMax + 1];
    // A bad line is skipped and the rest of the list still loads, so one missing picture does not
    // fail the call.
    while (fgets(line, sizeof line, list)) {
        if (line[0] == '#' || line[0] == '\r' || line[0] == '\n') continue;
        const char* separators = "\r\t\n #";
        char* save = nullptr;
        const char* slotText = strtok_r(line, separators, &save);
        const char* name = slotText ? strtok_r(nullptr, separators, &save) : nullptr;
        if (!name) continue;
        // Any third word turns keying off, whatever it says.
        const bool noKey = strtok_r(nullptr, separators, &save) != nullptr;
        const int slot = ParseSlot(slotText);
        if (prefixLength + strlen(name) > BitmapPathMax) {
            // Too long for a path: skipped, reported like any bitmap that cannot be loaded.
            fprintf(stderr, "ERROR:NO MEMORY or cant find %s%s at CBmpsLoad()\n", prefix, name);
            continue;
        }
        snprintf(path, sizeof path, "%s%s", prefix, name);
        // Past this line the slot is in range and filled, which KeyMagenta relies on.
        if (CBmpsLoad(set, path, slot) != 0) continue;
        if (!noKey) KeyMagenta(set->surfaces[slot]);
    }
    fclose(list);
    return 0;
}

int CBmpsConvert(CBmps* set) {
    if (!set) return -1;
    int result = 0;
    for (int i = 0; i < set->nums; i++) {
        if (!set->surfaces[i]) continue;
        // SDL can convert only once a video mode is set. A picture that fails keeps its old
        // surface and runs, and the others are still converted.
        SDL_Surface* converted = SDL_DisplayFormat(set->surfaces[i]);
        if (!converted) {
            fprintf(stderr, "ERROR:cant convert at CBmpsConvert\n");
            result = -1;
            continue;
        }
        SDL_FreeSurface(set->surfaces[i]);
        DropRuns(set, i);
        set->surfaces[i] = converted;
    }
    return result;
}

// Runs already found are left as they are, so set the key before CBmpsMakeRuns. Each colour part
// is cut to its low 8 bits.
int CBmpsSetColorKey(CBmps* set, int red, int green, int blue) {
    if (!set) return -1;
    for (int i = 0; i < set->nums; i++) {
        SDL_Surface* surface = set->surfaces[i];
        if (!surface) continue;
        SDL_SetColorKey(surface, SDL_SRCCOLORKEY,
                        SDL_MapRGB(surface->format, static_cast<Uint8>(red), static_cast<Uint8>(green),
                                   static_cast<Uint8>(blue)));
    }
    return 0;
}

int CBmpsDraw(CBmps* set, SDL_Surface* target, int slot, int x, int y) {
    // The slot is judged before the target, so an empty slot gives -1 even when there is nothing
    // to draw on.
    if (!set || !SlotInRange(set, slot) || !set->surfaces[slot]) return -1;
    if (!target) return 0;
    BlitKeyedRuns(CBmpsRuns(set, slot), set->surfaces[slot], nullptr, target, x, y);
    return 0;
}

int CBmpsMakeRuns(CBmps* set) {
    if (!set) return -1;
    for (int i = 0; i < set->nums; i++) {
        // Dropping the old runs first lets the call be repeated without leaking them.
        DropRuns(set, i);
        if (set->runs && set->surfaces[i]) set->runs[i] = MakeKeyedRuns(set->surfaces[i]);
    }
    return 0;
}

// The set keeps ownership: the pointer holds only until the slot is loaded or converted again, its
// runs are remade or the set is freed.
const KeyedRuns* CBmpsRuns(const CBmps* set, int slot) {
    if (!set || !set->runs || !SlotInRange(set, slot)) return nullptr;
    return set->runs[slot];
}

int CBmpsFree(CBmps* set) {
    if (!set) return 0;
    // The slots' contents go before the arrays that lead to them. The caller's pointer to the set
    // is dead afterwards.
    for (int i = 0; i < set->nums; i++) {
        if (set->surfaces[i]) SDL_FreeSurface(set->surfaces[i]);
        set->surfaces[i] = nullptr;
        DropRuns(set, i);
    }
    free(set->surfaces);
    free(set->runs);
    free(set);
    return 0;
}
