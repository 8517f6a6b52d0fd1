/*
 * Sets the video mode, picks whole-number scales for the window and full screen, and draws onto
 * surfaces shared as globals. Each frame is composed in screen_back, and the drawing helpers log
 * the areas they touch in screenBackNotes, a ring that NotesSince searches to tell a partial
 * redraw what has changed. Copying and darkening work directly on memory where the surface formats
 * allow it, and otherwise fall back to SDL blits. The surface pointers start as null, so most
 * helpers check for a missing surface before using it.
 */
#include "platform/display.h"

#include "platform/pixel_copy.h"
#include "platform/surface_memory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

SDL_Surface* screen_front = nullptr;
SDL_Surface* screen_back = nullptr;
SDL_Surface* screen_saved = nullptr;
SDL_Surface* screen_black = nullptr;
SDL_Surface* fieldBackground = nullptr;
ScreenBackNotes screenBackNotes = {0, 0, {}};
int pictureOffsetX = 0, pictureOffsetY = 0;

namespace {

// SDL makes no window wider or taller than this.
constexpr int LargestWindow = 16384;

}  // namespace

int FitWindowScale(int requested, int desktopWidth, int desktopHeight) {
    if (desktopWidth <= 0 || desktopHeight <= 0) {
        // With no desktop to measure, only SDL's limit counts: 16384 / 320 allows scales 1 to 51.
        // The height needs no check of its own, since 51 * 240 is 12240.
        const bool possible = requested >= 1 && requested <= LargestWindow / ScreenWidth;
        return possible ? requested : 1;
    }
    // In 64 bits: a desktop size is whatever the library reports.
    const long long roomWidth = desktopWidth * 9LL / 10, roomHeight = desktopHeight * 9LL / 10;
    // The tighter direction decides. A 1920x1080 desktop leaves 1728x972, which holds 5 pictures
    // across but 4 down, so fit is 4; a request for 3 is kept, while 0 or 6 becomes 4.
    long long fit = std::min(roomWidth / ScreenWidth, roomHeight / ScreenHeight);
    fit = std::min<long long>(fit, LargestWindow / ScreenWidth);
    // A desktop too small for even one picture still gets scale 1, never 0.
    if (fit < 1) fit = 1;
    if (requested >= 1 && requested <= fit) return requested;
    return static_cast<int>(fit);
}

int FullScreenScale(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 1;
    // On 720x720 the width allows 2 and the height 3, so the scale is 2. Unlike a window, full
    // screen takes no 10% off for panels.
    const int fit = std::min(screenWidth / ScreenWidth, screenHeight / ScreenHeight);
    return std::max(1, std::min(fit, LargestWindow / ScreenWidth));
}

void FullScreenMode(int screenWidth, int screenHeight, int* modeWidth, int* modeHeight) {
    // The scale is at least 1, so the divisions are defined. 720x720 gives scale 2 and a 360x360
    // mode; 200x200 gives scale 1, and both sides are raised to 320x240.
    const int scale = FullScreenScale(screenWidth, screenHeight);
    *modeWidth = std::max(ScreenWidth, std::max(screenWidth, 0) / scale);
    *modeHeight = std::max(ScreenHeight, std::max(screenHeight, 0) / scale);
}

SDL_Surface* CScreenInit(int width, int height, int bitsPerPixel, Uint32 flags) {
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        fprintf(stderr, "couldn't initialize SDL:%s\n", SDL_GetError());
        return nullptr;
    }
    // Static, so that a second call after a success or a failed mode does not register SDL_Quit
    // again.
    static bool quitAtExit = false;
    if (!quitAtExit) {
        atexit(SDL_Quit);
        quitAtExit = true;
    }
    SetWindowIcon();
    SDL_Surface* screen = SDL_SetVideoMode(width, height, bitsPerPixel, flags);
    if (!screen) {
        fprintf(stderr, "couldn't set %dx%dx%d video mode: %s\n", width, height, bitsPerPixel,
                SDL_GetError());
        return nullptr;
    }
    SDL_ShowCursor(0);
    return screen;
}

int DisplayMissing() {
    if (!screen_front) return 1;
    char driver[64] = "";
    // SDL gives no driver name while its video is not running, which counts as no display.
    if (!SDL_VideoDriverName(driver, sizeof driver)) return 1;
    if (strcmp(driver, "offscreen") != 0 && strcmp(driver, "dummy") != 0) return 0;
    const char* asked = getenv("SDL_VIDEODRIVER");
    // A driver that shows nothing is accepted only when the environment names that same one;
    // asking for "dummy" and getting "offscreen" still returns 1.
    return asked && strcmp(asked, driver) == 0 ? 0 : 1;
}

SDL_Surface* CScreenInitDefault(int width, int height) {
    return CScreenInit(width, height, 16, 0);
}

SDL_Surface* CScreenInitDefaultHW(int width, int height) {
    return CScreenInit(width, height, 16, SDL_HWSURFACE | SDL_HWPALETTE);
}

SDL_Surface* CreateWorkSurface(int width, int height) {
    return SDL_CreateRGBSurface(SDL_HWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
}

namespace {

Uint8* DisplayPixelsAt(const SDL_Surface* display, int x, int y) {
    // The pitch is in bytes and a pixel takes two, so this holds only for 16-bit surfaces; callers
    // check the format or compare addresses without reading through them.
    return static_cast<Uint8*>(display->pixels) + y * display->pitch + x * 2;
}

}  // namespace

bool IsPlain565(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s ? s->format : nullptr;
    // The 4-byte alignment is what lets DarkenPixels read and write two pixels as one word on
    // every row.
    return f && s->pixels && !SDL_MUSTLOCK(s) && f->BitsPerPixel == 16 && f->Rmask == 0xF800 &&
           f->Gmask == 0x07E0 && f->Bmask == 0x001F && !f->Amask && !f->palette && (s->pitch & 3) == 0 &&
           (reinterpret_cast<uintptr_t>(s->pixels) & 3) == 0;
}

SDL_Surface* CreateSurfaceOnDisplay(SDL_Surface* display, int x, int y) {
    if (!IsPlain565(display) || (display->flags & SDL_HWSURFACE)) return nullptr;
    // The limits are found by subtraction, so a display smaller than the picture gives a negative
    // limit and is refused even at 0, 0.
    if (x < 0 || y < 0 || x > display->w - ScreenWidth || y > display->h - ScreenHeight) return nullptr;
    // The new surface borrows the display's memory and does not own it: freeing it leaves the
    // pixels alone, and it must not be used once the display surface is gone.
    return SDL_CreateRGBSurfaceFrom(DisplayPixelsAt(display, x, y), ScreenWidth, ScreenHeight, 16,
                                    display->pitch, 0xF800, 0x07E0, 0x001F, 0);
}

bool SurfaceIsOnDisplay(const SDL_Surface* surface, const SDL_Surface* display, int x, int y) {
    return surface && display && display->pixels && x >= 0 && y >= 0 && surface->pitch == display->pitch &&
           surface->pixels == DisplayPixelsAt(display, x, y);
}

void NoteDrawn(const SDL_Surface* target, int x, int y, int w, int h) {
    if (target != screen_back || w <= 0 || h <= 0) return;
    ScreenBackNotes& n = screenBackNotes;
    // The oldest note is overwritten once the ring is full: note 256 lands in slot 0 again.
    n.rects[n.count % ScreenBackNoteLength] = {ClampPosition(x), ClampPosition(y), static_cast<Uint16>(w),
                                               static_cast<Uint16>(h)};
    ++n.count;
}

void NoteDrawnAll(const SDL_Surface* target) {
    if (target != screen_back) return;
    ScreenBackNotes& n = screenBackNotes;
    n.rects[n.count % ScreenBackNoteLength] = {0, 0, static_cast<Uint16>(target->w),
                                               static_cast<Uint16>(target->h)};
    // The count is raised first, so a reader that has already read this note has since equal to
    // wholeUpTo and is not told to redraw everything again.
    n.wholeUpTo = ++n.count;
}

int NotesSince(uint32_t since, const SDL_Rect& area, SDL_Rect* found) {
    const ScreenBackNotes& n = screenBackNotes;
    // With since at 10 and count at 266, all 256 notes are still held. At count 267, note 266 has
    // overwritten note 10 in the same slot, so the answer has to be the whole screen.
    if (n.wholeUpTo > since || n.count - since > static_cast<uint32_t>(ScreenBackNoteLength)) return -1;
    int count = 0;
    for (uint32_t i = since; i != n.count; ++i) {
        const SDL_Rect& r = n.rects[i % ScreenBackNoteLength];
        // The comparisons are strict: rectangles that merely share an edge do not meet, and a note
        // is copied whole, not cut to area.
        if (r.x < area.x + area.w && area.x < r.x + r.w && r.y < area.y + area.h && area.y < r.y + r.h)
            found[count++] = r;
    }
    return count;
}

void FillRectNoted(SDL_Surface* target, SDL_Rect* rect, Uint32 colour) {
    if (!target) return;
    // The note is made before the fill because SDL_FillRect may clip rect in place.
    if (rect)
        NoteDrawn(target, rect->x, rect->y, rect->w, rect->h);
    else
        NoteDrawnAll(target);
    SDL_FillRect(target, rect, colour);
}

void BlitAt(SDL_Surface* source, SDL_Surface* target, int x, int y) {
    if (!source || !target) return;
    // The size starts at 0 and SDL sets it to what was drawn, so a blit that falls wholly outside
    // leaves an empty rectangle, which NoteDrawn ignores.
    SDL_Rect where = {ClampPosition(x), ClampPosition(y), 0, 0};
    SDL_BlitSurface(source, nullptr, target, &where);
    // SDL leaves the rectangle it drew in where.
    NoteDrawn(target, where.x, where.y, where.w, where.h);
}

void CopyWholeSurface(SDL_Surface* source, SDL_Surface* target) {
    if (!source || !target) return;
    const SDL_PixelFormat* a = source->format;
    const SDL_PixelFormat* b = target->format;
    const SDL_Rect& clip = target->clip_rect;
    // A plain row copy knows nothing of colour keys, alpha, palettes or clipping, so any of these
    // sends the job to the blit instead.
    const bool same = source->w == target->w && source->h == target->h &&
                      a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
                      a->Bmask == b->Bmask && !a->palette && !b->palette &&
                      !(source->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) && clip.x == 0 && clip.y == 0 &&
                      clip.w == target->w && clip.h == target->h;
    if (!same) {
        BlitAt(source, target, 0, 0);
        return;
    }
    NoteDrawnAll(target);
    if (SDL_MUSTLOCK(source) && SDL_LockSurface(source) < 0) return;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) < 0) {
        // The source may already be locked here and must be released before giving up.
        if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
        return;
    }
    // Only the visible pixels of a row are copied; the two pitches may differ, so each surface
    // steps by its own.
    const size_t rowBytes = static_cast<size_t>(source->w) * a->BytesPerPixel;
    for (int y = 0; y < source->h; ++y)
        memcpy(static_cast<Uint8*>(target->pixels) + y * target->pitch,
               static_cast<const Uint8*>(source->pixels) + y * source->pitch, rowBytes);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
}

void PrepareBlit(SDL_Surface* source, SDL_Surface* target) {
    if (!source || !target || source->w < 1 || source->h < 1) return;
    const SDL_Rect& clip = target->clip_rect;
    if (clip.w < 1 || clip.h < 1) return;
    const int bytes = target->format->BytesPerPixel;
    if (bytes < 1 || bytes > 4) return;
    Uint8 kept[4];
    // The address is worked out anew at each use, after locking, because pixels may be valid only
    // while the surface is locked.
    auto pixel = [&]() {
        return static_cast<Uint8*>(target->pixels) + clip.y * target->pitch + clip.x * bytes;
    };
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) < 0) return;
    memcpy(kept, pixel(), bytes);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_Rect one = {0, 0, 1, 1};
    // The pixel sits at the clip's corner because SDL skips a fully clipped blit before making the
    // mapping. The change is not noted, since the old pixel is put back below.
    SDL_Rect where = {clip.x, clip.y, 1, 1};
    SDL_UpperBlit(source, &one, target, &where);
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) < 0) return;
    memcpy(pixel(), kept, bytes);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

namespace {

// Plain, and drawn on whole: nothing clipped.
bool Plain565Unclipped(const SDL_Surface* s) {
    return IsPlain565(s) && s->clip_rect.x == 0 && s->clip_rect.y == 0 && s->clip_rect.w == s->w &&
           s->clip_rect.h == s->h;
}

// Whether the darkening can be worked out here rather than blitted: both in
// memory, plain 5-6-5 of the frame's size, black laid on without a key.
bool CanDarkenHere(const SDL_Surface* from, const SDL_Surface* to) {
    return pixelsInMemory && screen_black && from && to && from->w == ScreenWidth &&
           from->h == ScreenHeight && to->w == ScreenWidth && to->h == ScreenHeight &&
           Plain565Unclipped(from) && Plain565Unclipped(to) && screen_black->w >= ScreenWidth &&
           screen_black->h >= ScreenHeight && !(screen_black->flags & SDL_SRCCOLORKEY);
}

// Every pixel of from, darkened, onto to; two pixels a word.
void DarkenPixels(const SDL_Surface* from, SDL_Surface* to, int alpha) {
    // Alpha 0 keeps 32 parts of 32, 128 keeps 16 and 254 keeps 1. 255 would also keep 1 and not
    // reach black, so callers must hold alpha to 0 to 254.
    const Uint32 keep = 32 - (static_cast<Uint32>(alpha) >> 3);
    // One component of both pixels at a time, each in its own half of the
    // word with room above it for the product.
    const Uint32 five = 0x001F001Fu, six = 0x003F003Fu;
    for (int y = 0; y < ScreenHeight; ++y) {
        const PixelPair* in =
            reinterpret_cast<const PixelPair*>(static_cast<const Uint8*>(from->pixels) + y * from->pitch);
        PixelPair* out = reinterpret_cast<PixelPair*>(static_cast<Uint8*>(to->pixels) + y * to->pitch);
        for (int x = 0; x < ScreenWidth / 2; ++x) {
            // Each word is read before it is written, so from and to may be the same surface. A
            // white pair at keep 16 has blue 31 * 16 >> 5 = 15, green 31 and red 15, giving 0x7BEF
            // in each half; the final masks drop what the upper product shifts into the lower
            // half.
            const Uint32 two = in[x];
            const Uint32 blue = ((two & five) * keep >> 5) & five;
            const Uint32 green = (((two >> 5) & six) * keep >> 5) & six;
            const Uint32 red = (((two >> 11) & five) * keep >> 5) & five;
            out[x] = blue | green << 5 | red << 11;
        }
    }
}

}  // namespace

void DrawDarkenedSavedFrame(int alpha) {
    // Reading the saved frame and writing the result at once spares a copy. Full black or an
    // unsuitable surface takes the two steps below, where DarkenScreenBack chooses its own way.
    if (alpha >= 0 && alpha < 255 && CanDarkenHere(screen_saved, screen_back)) {
        NoteDrawnAll(screen_back);
        DarkenPixels(screen_saved, screen_back, alpha);
        return;
    }
    BlitAt(screen_saved, screen_back, 0, 0);
    DarkenScreenBack(alpha);
}

void DarkenScreenBack(int alpha) {
    if (!screen_black) return;
    if (screen_back) NoteDrawnAll(screen_back);
    // The same surface is both source and target, so repeated calls darken the picture further
    // each time.
    if (alpha >= 0 && alpha < 255 && CanDarkenHere(screen_back, screen_back)) {
        DarkenPixels(screen_back, screen_back, alpha);
        return;
    }
    // Black laid on at full strength leaves black; SDL's blend takes its
    // slowest path for that one alpha, a fill is the same picture.
    if (alpha >= 255 && screen_back && screen_black->w >= screen_back->w &&
        screen_black->h >= screen_back->h) {
        FillRectNoted(screen_back, nullptr, SDL_MapRGB(screen_back->format, 0, 0, 0));
        return;
    }
    // The alpha stays set on screen_black afterwards, so it is set again before each blend.
    SDL_SetAlpha(screen_black, SDL_SRCALPHA, static_cast<Uint8>(alpha));
    BlitAt(screen_black, screen_back, 0, 0);
}
