/*
 * Records where the unkeyed pixels of a 16-bit picture lie, then draws the picture by copying
 * those stretches. MakeKeyedRunsWithin scans a part and stores its runs with the surface's state
 * at that moment; Fits compares that state with the surface again before a draw. BlitKeyedRuns
 * makes this check itself and falls back to SDL_UpperBlit, while BlitFittedKeyedRuns relies on its
 * caller having made it. Drawing clips first, then follows either the small runs' byte offsets or
 * the row table. The runs point at the picture without owning it.
 */
#include "platform/keyed_runs.h"

#include "platform/display.h"
#include "platform/pixel_copy.h"
#include "platform/surface_memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Parts this small (and pictures whose 32 rows fit 16-bit offsets) get small runs.
constexpr int SmallPart = 32;
constexpr int SmallRunsPitch = ScreenWidth * 2;

const Uint16* PictureRow(const SDL_Surface* picture, int row) {
    return reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(picture->pixels) + row * picture->pitch);
}

// The mask includes the two flags that must be off, so a key together with alpha or RLE fails the
// comparison.
bool KeyedWithoutAlpha(const SDL_Surface* picture) {
    return (picture->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL)) == SDL_SRCCOLORKEY;
}

// Runs are copied as raw 16-bit words with no conversion, so the masks must agree exactly.
bool SameFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == b->Amask && !a->palette && !b->palette;
}

// The null test comes first because the rest reads through r. Pixel values are not compared, so a
// picture repainted in place needs its runs made again.
bool Fits(const KeyedRuns* r, const SDL_Surface* picture, const SDL_Surface* target) {
    Uint32 key;
    return r && r->picture == picture && r->pixels == picture->pixels && r->w == picture->w &&
           r->h == picture->h && r->pitch == picture->pitch && KeyedWithoutAlpha(picture) &&
           ReadColourKey(picture, &key) == 0 && key == r->key && !SDL_MUSTLOCK(picture) &&
           SameFormat(picture->format, target->format);
}

// One axis of SDL_UpperBlit's clipping: the part (from, size) within the
// picture, then its place within the clip rectangle's span.
// A small picture's runs, drawn whole: apart from the rest of the drawing,
// so that its few pointers stay in registers.
__attribute__((noinline)) void DrawSmallRuns(const KeyedRuns::SmallRun* run, const KeyedRuns::SmallRun* last,
                                             const Uint8* fromPart, Uint8* toPart) {
    for (; run < last; ++run) {
        Uint16* to = reinterpret_cast<Uint16*>(toPart + run->to);
        const Uint16* from = reinterpret_cast<const Uint16*>(fromPart + run->from);
        const int length = run->length;
        // Most of a small picture's runs are a pixel or two.
        if (length > 3) {
            CopyPixels16(to, from, length);
            continue;
        }
        to[0] = from[0];
        if (length > 1) {
            to[1] = from[1];
            if (length > 2) to[2] = from[2];
        }
    }
}

// Moves the values together so that a picture pixel keeps its place on the target: from -3, size
// 10, place 5 become 0, 7 and 8. The size can come out zero or negative when nothing is visible,
// which the caller must test.
void ClipAxis(int& from, int& size, int& place, int pictureSize, int clipStart, int clipSize) {
    if (from < 0) {
        size += from;
        place -= from;
        from = 0;
    }
    size = std::min(size, pictureSize - from);
    int over = clipStart - place;
    if (over > 0) {
        size -= over;
        place += over;
        from += over;
    }
    // With a clip span of 0 to 319, size 10 at place 315 is 5 over and leaves 5.
    over = place + size - clipStart - clipSize;
    if (over > 0) size -= over;
}

}  // namespace

// Goes over the part twice: once to count the runs so that a single block can be allocated, once
// to fill it. A part that is all key gives a valid result with no runs.
KeyedRuns* MakeKeyedRunsWithin(SDL_Surface* picture, const SDL_Rect& part) {
    Uint32 colourKey;
    if (!pixelsInMemory || !picture || !picture->pixels || picture->w < 1 || picture->h < 1 ||
        picture->w > UINT16_MAX || !picture->format || picture->format->BitsPerPixel != 16 ||
        picture->format->palette || !KeyedWithoutAlpha(picture) || SDL_MUSTLOCK(picture) ||
        ReadColourKey(picture, &colourKey) < 0)
        return nullptr;
    const int left = part.x, top = part.y, right = part.x + part.w, bottom = part.y + part.h;
    if (part.w < 1 || part.h < 1 || left < 0 || top < 0 || right > picture->w || bottom > picture->h)
        return nullptr;
    const Uint16 key = static_cast<Uint16>(colourKey);
    size_t count = 0;
    for (int row = top; row < bottom; ++row) {
        const Uint16* p = PictureRow(picture, row);
        // Counts run starts: a row of key, A, A, key, B has two. Testing x == left first keeps p[x
        // - 1] inside the part.
        for (int x = left; x < right; ++x)
            if (p[x] != key && (x == left || p[x - 1] == key)) ++count;
    }
    const size_t rowBytes = (static_cast<size_t>(part.h) + 1) * sizeof(uint32_t);
    const size_t runBytes = count * sizeof(KeyedRun);
    const bool small = part.w <= SmallPart && part.h <= SmallPart && picture->pitch <= SmallRunsPitch * 4;
    const size_t smallBytes = small ? count * sizeof(KeyedRuns::SmallRun) : 0;
    // The header, row table, runs and small runs lie in this order in one block, so the pointers
    // set below lead into it and FreeKeyedRuns needs one free.
    KeyedRuns* r = static_cast<KeyedRuns*>(malloc(sizeof(KeyedRuns) + rowBytes + runBytes + smallBytes));
    if (!r) return nullptr;
    r->picture = picture;
    r->pixels = picture->pixels;
    r->w = picture->w;
    r->h = picture->h;
    r->pitch = picture->pitch;
    r->key = colourKey;
    r->top = top;
    r->rows = part.h;
    r->left = left;
    r->right = right;
    r->rowStart = reinterpret_cast<uint32_t*>(r + 1);
    r->runs = reinterpret_cast<KeyedRun*>(reinterpret_cast<Uint8*>(r->rowStart) + rowBytes);
    r->small = small ? reinterpret_cast<KeyedRuns::SmallRun*>(reinterpret_cast<Uint8*>(r->runs) + runBytes)
                     : nullptr;
    uint32_t n = 0;
    for (int row = top; row < bottom; ++row) {
        // A row without runs gets the same index as the entry after it, so drawing finds nothing
        // to do there.
        r->rowStart[row - top] = n;
        const Uint16* p = PictureRow(picture, row);
        for (int x = left; x < right;) {
            if (p[x] == key) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < right && p[x] != key) ++x;
            if (small)
                r->small[n] = {static_cast<uint16_t>((row - top) * picture->pitch + (start - left) * 2),
                               static_cast<uint16_t>((row - top) * SmallRunsPitch + (start - left) * 2),
                               static_cast<uint16_t>(x - start)};
            r->runs[n++] = {static_cast<uint16_t>(start), static_cast<uint16_t>(x - start)};
        }
    }
    // The closing entry ends the last row and is also the total that the small drawing uses.
    r->rowStart[part.h] = n;
    return r;
}

KeyedRuns* MakeKeyedRuns(SDL_Surface* picture) {
    if (!picture) return nullptr;
    return MakeKeyedRunsWithin(
        picture, SDL_Rect{0, 0, static_cast<Uint16>(picture->w), static_cast<Uint16>(picture->h)});
}

void FreeKeyedRuns(KeyedRuns* runs) {
    free(runs);
}

bool KeyedRunsFit(const KeyedRuns* runs, const SDL_Surface* picture, const SDL_Surface* target) {
    return picture && target && Fits(runs, picture, target);
}

void BlitKeyedRuns(const KeyedRuns* runs, SDL_Surface* picture, const SDL_Rect* part, SDL_Surface* target,
                   int x, int y) {
    if (!picture || !target) return;
    // Null runs fail this test too, so a picture that got none is still drawn.
    if (!Fits(runs, picture, target)) {
        SDL_Rect where = {ClampPosition(x), ClampPosition(y), 0, 0};
        SDL_UpperBlit(picture, const_cast<SDL_Rect*>(part), target, &where);
        NoteDrawn(target, where.x, where.y, where.w, where.h);
        return;
    }
    BlitFittedKeyedRuns(runs, picture, part, target, x, y);
}

void BlitFittedKeyedRuns(const KeyedRuns* runs, SDL_Surface* picture, const SDL_Rect* part,
                         SDL_Surface* target, int x, int y) {
    int sx = 0, sy = 0, w = picture->w, h = picture->h;
    if (part) {
        sx = part->x;
        sy = part->y;
        w = part->w;
        h = part->h;
    }
    int dx = ClampPosition(x), dy = ClampPosition(y);
    const SDL_Rect& clip = target->clip_rect;
    ClipAxis(sx, w, dx, picture->w, clip.x, clip.w);
    ClipAxis(sy, h, dy, picture->h, clip.y, clip.h);
    if (w <= 0 || h <= 0) return;
    // Runs of a part that does not hold all that is drawn: SDL draws it.
    if (sy < runs->top || sy + h > runs->top + runs->rows || sx < runs->left || sx + w > runs->right) {
        SDL_Rect from = {ClampPosition(sx), ClampPosition(sy), static_cast<Uint16>(w),
                         static_cast<Uint16>(h)};
        SDL_Rect where = {ClampPosition(dx), ClampPosition(dy), 0, 0};
        SDL_UpperBlit(picture, &from, target, &where);
        NoteDrawn(target, where.x, where.y, where.w, where.h);
        return;
    }
    NoteDrawn(target, dx, dy, w, h);

    // Locked before target->pixels is read below, as the address may be valid only under the lock.
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) < 0) return;
    const int end = sx + w;
    const bool whole = sx <= runs->left && end >= runs->right;  // no run to cut
    // Kept in locals: the stores below could otherwise be taken to change them.
    const int fromPitch = picture->pitch, toPitch = target->pitch;
    const KeyedRun* const all = runs->runs;
    const uint32_t* rowStart = runs->rowStart + (sy - runs->top);
    const Uint8* fromRow = static_cast<const Uint8*>(picture->pixels) + sy * fromPitch;
    Uint8* toRow = static_cast<Uint8*>(target->pixels) + dy * toPitch;
    // Drawing picture column 4 at target column 100 gives 96, so a run at x 6 lands at 102.
    const int shift = dx - sx;  // the picture's x plus this is the target's
    // The small runs' offsets start at the part's corner and assume one target pitch, so the whole
    // part must be drawn, onto a target of that pitch.
    if (runs->small && whole && sy == runs->top && h == runs->rows && toPitch == SmallRunsPitch) {
        const Uint8* fromPart = fromRow + runs->left * 2;
        Uint8* toPart = toRow + (runs->left + shift) * 2;
        DrawSmallRuns(runs->small, runs->small + runs->rowStart[runs->rows], fromPart, toPart);
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        return;
    }
    for (int row = 0; row < h; ++row, fromRow += fromPitch, toRow += toPitch) {
        const KeyedRun* run = all + rowStart[row];
        const KeyedRun* last = all + rowStart[row + 1];
        const Uint16* from = reinterpret_cast<const Uint16*>(fromRow);
        Uint16* to = reinterpret_cast<Uint16*>(toRow);
        if (whole) {
            for (; run < last; ++run) CopyPixels16(to + (run->x + shift), from + run->x, run->length);
            continue;
        }
        // With columns 10 to 19 drawn, a run at 5 of length 8 is cut to 10 up to 13, three pixels;
        // a run at 22 gives a = 22 and b = 20 and is skipped.
        for (; run < last; ++run) {
            const int a = std::max<int>(run->x, sx);
            const int b = std::min<int>(run->x + run->length, end);
            if (a < b) CopyPixels16(to + (a + shift), from + a, b - a);
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}
