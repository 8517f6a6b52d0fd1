#include "assets/bitmaps.h"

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

bool SlotInRange(const CBmps* set, int slot) {
    return slot >= 0 && slot < set->nums;
}

void KeyMagenta(SDL_Surface* surface) {
    SDL_SetColorKey(surface, SDL_SRCCOLORKEY, SDL_MapRGB(surface->format, 255, 0, 255));
}

int ParseSlot(const char* text) {
    long v = strtol(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

CBmps* CBmpsInit(int nums) {
    if (nums < 0) return nullptr;
    CBmps* set = static_cast<CBmps*>(calloc(1, sizeof(CBmps)));
    if (!set) {
        fprintf(stderr, "ERROR:NO MEMORY at CBmpsInit()\n");
        return nullptr;
    }
    set->nums = nums;
    // At least one entry, so that an empty set is not mistaken for a failed allocation.
    set->surfaces = static_cast<SDL_Surface**>(calloc(nums > 0 ? nums : 1, sizeof(SDL_Surface*)));
    if (!set->surfaces) {
        fprintf(stderr, "ERROR:NO MEMORY at CBmpsInit()\n");
        free(set);
        return nullptr;
    }
    set->next = 0;
    return set;
}

int CBmpsLoad(CBmps* set, const char* path, int slot) {
    if (!set) return -1;
    set->next = slot;
    if (!SlotInRange(set, slot)) {
        fprintf(stderr, "ERROR:excess CBmps.nums %d\n", slot);
        return -1;
    }
    if (!path) path = "";
    // The replaced bitmap goes at once: nobody else holds it.
    if (set->surfaces[slot]) SDL_FreeSurface(set->surfaces[slot]);
    set->surfaces[slot] = SDL_LoadBMP_RW(SDL_RWFromFile(path, "rb"), 1);
    if (!set->surfaces[slot]) {
        fprintf(stderr, "ERROR:NO MEMORY or cant find %s at CBmpsLoad()\n", path);
        return -1;
    }
    set->next = slot + 1;
    return 0;
}

int CBmpsLoadNext(CBmps* set, const char* path) {
    if (!set) return -1;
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
    FILE* list = fopen(listPath, "r");
    if (!list) {
        fprintf(stderr, "ERROR:cant open %s\n", listPath);
        return -1;
    }
    const size_t prefixLength = strlen(prefix);
    char line[4096];
    char path[BitmapPathMax + 1];
    while (fgets(line, sizeof line, list)) {
        if (line[0] == '#' || line[0] == '\r' || line[0] == '\n') continue;
        const char* separators = "\r\t\n #";
        char* save = nullptr;
        const char* slotText = strtok_r(line, separators, &save);
        const char* name = slotText ? strtok_r(nullptr, separators, &save) : nullptr;
        if (!name) continue;
        const bool noKey = strtok_r(nullptr, separators, &save) != nullptr;
        const int slot = ParseSlot(slotText);
        if (prefixLength + strlen(name) > BitmapPathMax) {
            // Too long for a path: skipped, reported like any bitmap that cannot be loaded.
            fprintf(stderr, "ERROR:NO MEMORY or cant find %s%s at CBmpsLoad()\n", prefix, name);
            continue;
        }
        snprintf(path, sizeof path, "%s%s", prefix, name);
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
        SDL_Surface* converted = SDL_DisplayFormat(set->surfaces[i]);
        if (!converted) {
            fprintf(stderr, "ERROR:cant convert at CBmpsConvert\n");
            result = -1;
            continue;
        }
        SDL_FreeSurface(set->surfaces[i]);
        set->surfaces[i] = converted;
    }
    return result;
}

int CBmpsSetColorKey(CBmps* set, int red, int green, int blue) {
    if (!set) return -1;
    for (int i = 0; i < set->nums; i++) {
        SDL_Surface* surface = set->surfaces[i];
        if (!surface) continue;
        SDL_SetColorKey(surface, SDL_SRCCOLORKEY,
                        SDL_MapRGB(surface->format, static_cast<Uint8>(red),
                                   static_cast<Uint8>(green), static_cast<Uint8>(blue)));
    }
    return 0;
}

int CBmpsDraw(CBmps* set, SDL_Surface* target, int slot, int x, int y) {
    if (!set || !SlotInRange(set, slot) || !set->surfaces[slot]) return -1;
    if (!target) return 0;
    SDL_Surface* bitmap = set->surfaces[slot];
    SDL_Rect where = {ClampPosition(x), ClampPosition(y), static_cast<Uint16>(bitmap->w),
                      static_cast<Uint16>(bitmap->h)};
    SDL_UpperBlit(bitmap, nullptr, target, &where);
    return 0;
}

int CBmpsFree(CBmps* set) {
    if (!set) return 0;
    for (int i = 0; i < set->nums; i++) {
        if (set->surfaces[i]) SDL_FreeSurface(set->surfaces[i]);
        set->surfaces[i] = nullptr;
    }
    free(set->surfaces);
    free(set);
    return 0;
}
