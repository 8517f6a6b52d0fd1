#include "render/field_view.h"

#include "assets/bitmaps.h"
#include "assets/slots.h"
#include "field/field.h"
#include "field/game_state.h"
#include "platform/display.h"
#include "platform/pixel_copy.h"
#include "platform/surface_memory.h"

#include <algorithm>
#include <cstring>

namespace {

// Tile (column, row) of the 4x4 join sheet for each joinMask: the column by
// the left/right joins, the row by the above/below joins.
constexpr int JoinTiles[16][2] = {
    {0, 0}, {1, 0}, {0, 3}, {1, 3}, {3, 0}, {2, 0}, {3, 3}, {2, 3},
    {0, 1}, {1, 1}, {0, 2}, {1, 2}, {3, 1}, {2, 1}, {3, 2}, {2, 2},
};

constexpr int ShakePattern[16] = {-1, -2, -3, -4, -3, -2, -1, 0, 1, 2, 3, 4, 3, 2, 1, 0};
constexpr int ShakeLimit = 65;  // a block that has just started shaking is drawn still

// Screen y of the top of field row `row`.
int RowScreenY(const Game& g, int row) {
    return CellSize * row - g.play.playerY + CameraPlayerY;
}

}  // namespace

int ShakeOffset(int shakeTimer) {
    if (shakeTimer < 0 || shakeTimer > ShakeLimit) return 0;
    return ShakePattern[shakeTimer % 16];
}

void DrawJoinTile(SDL_Surface* sheet, SDL_Surface* target, int joinMask, int x, int y,
                  const KeyedRuns* runs) {
    if (!sheet || !target) return;
    const int* tile = JoinTiles[joinMask & 15];
    SDL_Rect source = {ClampPosition(CellSize * tile[0]), ClampPosition(CellSize * tile[1]), CellSize,
                       CellSize};
    BlitKeyedRuns(runs, sheet, &source, target, x, y);
}

namespace {

// What one cell of the field draws: a picture (or a tile of a join sheet) at
// a place, or nothing.
struct CellSprite {
    CBmps* set;
    int slot;
    int joinTile;  // a join sheet's joinMask, -1 for a whole picture
    int x, y;
};

bool SpriteOf(const Game& g, const Cell& cell, int column, int row, CellSprite* sprite) {
    if (cell.kind == KindEmpty) return false;
    int x = CellSize * column;
    const int y = RowScreenY(g, row);
    if (cell.state == StateVanishing) {
        *sprite = {charaBitmaps, LastVanishSlot - cell.vanishTimer / 4, -1, x, y};
        return true;
    }
    if (cell.state == StateVanished) {
        *sprite = {charaBitmaps, LastVanishSlot, -1, x, y};
        return true;
    }
    const int blockY = cell.state == StateFalling ? y - cell.offsetY : y;
    if (cell.state == StateShaking) x += ShakeOffset(cell.shakeTimer);
    if (cell.kind == KindHard) {
        *sprite = {blockBitmaps, HardBlockSlot + cell.hitCount, -1, x, blockY};
    } else if (cell.kind == KindAirCapsule) {
        *sprite = {blockBitmaps, AirCapsuleSlot, -1, x, blockY};
    } else {
        if (!blockBitmaps) return false;
        const int sheet = FirstJoinSheetSlot + cell.kind;
        if (sheet < 0 || sheet >= blockBitmaps->nums) return false;
        *sprite = {blockBitmaps, sheet, cell.joinMask, x, blockY};
    }
    return true;
}

void DrawSprite(const CellSprite& s) {
    if (s.joinTile < 0) {
        CBmpsDraw(s.set, screen_back, s.slot, s.x, s.y);
        return;
    }
    DrawJoinTile(s.set->surfaces[s.slot], screen_back, s.joinTile, s.x, s.y, CBmpsRuns(s.set, s.slot));
}

// Where a sprite lands on screen_back: its picture's size, or a tile's.
SDL_Rect SpriteRect(const CellSprite& s) {
    int w = CellSize, h = CellSize;
    if (s.joinTile < 0) {
        const SDL_Surface* picture =
            s.set && s.slot >= 0 && s.slot < s.set->nums ? s.set->surfaces[s.slot] : nullptr;
        w = picture ? picture->w : 0;
        h = picture ? picture->h : 0;
    }
    return {ClampPosition(s.x), ClampPosition(s.y), static_cast<Uint16>(w), static_cast<Uint16>(h)};
}

int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

constexpr int Bands = 11;  // the field rows a frame shows, partly or whole

// Marks the cells of the view (its first band's top at screen y viewTop)
// that the rectangle meets.
void MarkCellsUnder(const SDL_Rect& r, int viewTop, bool (&cells)[Bands][FieldColumns]) {
    if (r.w == 0 || r.h == 0) return;
    const int left = std::max(0, FloorDiv(r.x, CellSize));
    const int right = std::min(FieldColumns - 1, FloorDiv(r.x + r.w - 1, CellSize));
    const int top = std::max(0, FloorDiv(r.y - viewTop, CellSize));
    const int bottom = std::min(Bands - 1, FloorDiv(r.y + r.h - 1 - viewTop, CellSize));
    for (int b = top; b <= bottom; ++b)
        for (int c = left; c <= right; ++c) cells[b][c] = true;
}

// The block pictures copied once, at loading, into a bank of their own: each
// cell's 24x24 tile in 1152 contiguous bytes, with where each of its rows is
// not the key. A frame then lays every still block and the backdrop between
// them in one pass, each pixel written once, instead of the whole backdrop
// and then every block over it.
constexpr int JoinSheets = KindCheckpoint + 1;  // the kinds with join sheets
constexpr int SheetTiles = 16;
constexpr int HardTiles = 5;
constexpr int BankSources = JoinSheets + HardTiles + 1;
constexpr int BankTiles = JoinSheets * SheetTiles + HardTiles + 1;
constexpr int FieldWidth = CellSize * FieldColumns;

struct BankRow {
    uint8_t from, to;  // the row's pixels that are not the key lie in [from, to)
    uint8_t holes;     // and some within that span are the key
};

struct BlockTileBank {
    int built;
    const SDL_Surface* picture[BankSources];
    const void* pixels[BankSources];
    const KeyedRuns* runs[BankSources];
    int usable[BankSources];
    Uint16 key[BankTiles];
    alignas(4) Uint16 tiles[BankTiles][CellSize * CellSize];
    BankRow rows[BankTiles][CellSize];
    // The backdrop as banked: when it repeats every cell's height (the shaft
    // strip tiled down it), its first 24 rows stand for all, and a frame
    // reads 10 KB of it instead of 100.
    const void* backdropPixels;
    int backdropRepeats;
};

BlockTileBank bank;

int SourceSlot(int source) {
    if (source < JoinSheets) return FirstJoinSheetSlot + source;
    if (source < JoinSheets + HardTiles) return HardBlockSlot + source - JoinSheets;
    return AirCapsuleSlot;
}

// The tile a block draws wherever it is drawn, -1 when it draws something
// else (vanishing) or something the bank does not hold.
int BankTileOfBlock(const Cell& cell) {
    if (cell.state == StateVanishing || cell.state == StateVanished) return -1;
    int source, tile;
    if (cell.kind == KindHard) {
        if (cell.hitCount < 0 || cell.hitCount >= HardTiles) return -1;
        source = JoinSheets + cell.hitCount;
        tile = JoinSheets * SheetTiles + cell.hitCount;
    } else if (cell.kind == KindAirCapsule) {
        source = BankSources - 1;
        tile = BankTiles - 1;
    } else if (cell.kind >= KindColour0 && cell.kind < JoinSheets) {
        source = cell.kind;
        tile = cell.kind * SheetTiles + (cell.joinMask & 15);
    } else {
        return -1;
    }
    return bank.usable[source] ? tile : -1;
}

// The tile a block at rest in its cell draws there, -1 when it is drawn
// elsewhere (falling or shaking) or draws something else.
int BankTile(const Cell& cell) {
    if (cell.state == StateFalling && cell.offsetY != 0) return -1;
    if (cell.state == StateShaking && ShakeOffset(cell.shakeTimer) != 0) return -1;
    return BankTileOfBlock(cell);
}

// A banked tile drawn as a sprite, its key letting what is there show, as
// the keyed runs draw it; false where it would be cut at a side, which is
// left to them.
bool DrawBankedSprite(int tile, int x, int y) {
    if (x < 0 || x + CellSize > screen_back->w) return false;
    const int top = std::max(0, -y), bottom = std::min(CellSize, ScreenHeight - y);
    const int stride = screen_back->pitch / static_cast<int>(sizeof(Uint16));
    Uint16* to = static_cast<Uint16*>(screen_back->pixels) + (y + top) * stride + x;
    const Uint16 key = bank.key[tile];
    for (int ty = top; ty < bottom; ++ty, to += stride) {
        const BankRow& r = bank.rows[tile][ty];
        const Uint16* pixels = bank.tiles[tile] + ty * CellSize;
        if (!r.holes) {
            CopyPixels16(to + r.from, pixels + r.from, r.to - r.from);
            continue;
        }
        for (int px = r.from; px < r.to; ++px)
            if (pixels[px] != key) to[px] = pixels[px];
    }
    if (bottom > top) NoteDrawn(screen_back, x, y + top, CellSize, bottom - top);
    return true;
}

// Whether this frame can be laid from the bank: the pictures as they were
// banked, screen_back and the backdrop in memory and plain, nothing clipped.
bool BankFits(const Game& g) {
    // Above the shaft's top the backdrop does not reach the screen's top row.
    if (!bank.built || !blockBitmaps || !screen_back || !fieldBackground || !pixelsInMemory ||
        g.play.playerY < 0)
        return false;
    const SDL_Rect& clip = screen_back->clip_rect;
    // Sprites are cut only by the surface's edges: the clip must be all of it.
    if (!IsPlain565(screen_back) || clip.x != 0 || clip.y != 0 || clip.w != screen_back->w ||
        clip.h != screen_back->h || screen_back->w < FieldWidth || screen_back->h != ScreenHeight)
        return false;
    if (!IsPlain565(fieldBackground) || fieldBackground->w != FieldBackgroundWidth ||
        fieldBackground->h != FieldBackgroundHeight ||
        (fieldBackground->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL)))
        return false;
    for (int source = 0; source < BankSources; ++source) {
        if (!bank.usable[source]) continue;
        const int slot = SourceSlot(source);
        const SDL_Surface* picture = slot < blockBitmaps->nums ? blockBitmaps->surfaces[slot] : nullptr;
        if (picture != bank.picture[source] || !picture || picture->pixels != bank.pixels[source] ||
            CBmpsRuns(blockBitmaps, slot) != bank.runs[source] ||
            !KeyedRunsFit(bank.runs[source], picture, screen_back))
            return false;
    }
    return true;
}

void CopyIntoBank(int tile, const SDL_Surface* picture, int fromX, int fromY, Uint16 key) {
    bank.key[tile] = key;
    for (int ty = 0; ty < CellSize; ++ty) {
        const Uint16* row = reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(picture->pixels) +
                                                            (fromY + ty) * picture->pitch) +
                            fromX;
        Uint16* to = bank.tiles[tile] + ty * CellSize;
        int from = CellSize, end = 0;
        for (int x = 0; x < CellSize; ++x) {
            to[x] = row[x];
            if (row[x] != key) {
                if (from == CellSize) from = x;
                end = x + 1;
            }
        }
        if (from > end) from = end = 0;
        int holes = 0;
        for (int x = from; x < end; ++x)
            if (row[x] == key) holes = 1;
        bank.rows[tile][ty] = {static_cast<uint8_t>(from), static_cast<uint8_t>(end),
                               static_cast<uint8_t>(holes)};
    }
}

// A row of 24 pixels that starts 4-byte aligned.
inline void CopyCellRow(Uint16* to, const Uint16* from) {
    memcpy(__builtin_assume_aligned(to, 4), __builtin_assume_aligned(from, 4), CellSize * sizeof(Uint16));
}

// One row of a banked tile over the backdrop's row, each pixel written once.
inline void LayTileRow(Uint16* to, const Uint16* backdrop, int tile, int ty) {
    const BankRow& r = bank.rows[tile][ty];
    const Uint16* pixels = bank.tiles[tile] + ty * CellSize;
    if (r.from == 0 && r.to == CellSize && !r.holes) {
        CopyCellRow(to, pixels);
        return;
    }
    if (r.holes) {
        const Uint16 key = bank.key[tile];
        for (int x = 0; x < CellSize; ++x) to[x] = pixels[x] == key ? backdrop[x] : pixels[x];
        return;
    }
    CopyPixels16(to, backdrop, r.from);
    CopyPixels16(to + r.from, pixels + r.from, r.to - r.from);
    CopyPixels16(to + r.to, backdrop + r.to, CellSize - r.to);
}

// What the last laying left on screen_back: with the camera where it was,
// a cell is laid again only when it lays something else now, or when
// something has been drawn over it since (the notes of screen_back say
// where: the sprites, the player, the overlays, anything of another screen).
struct FieldShown {
    int valid;
    int playerY;
    const SDL_Surface* target;
    const void* pixels;
    uint32_t notesSeen;                 // the notes up to the last laying's sprites
    int16_t laid[Bands][FieldColumns];  // each cell's tile, -1 for the backdrop alone
};

FieldShown fieldShown;

constexpr SDL_Rect FieldArea = {0, 0, FieldWidth, ScreenHeight};

// Which cells of the view to lay this frame; false when all of them.
bool CellsToLay(const Game& g, int viewTop, bool (&damaged)[Bands][FieldColumns]) {
    const FieldShown& s = fieldShown;
    if (!s.valid || s.playerY != g.play.playerY || s.target != screen_back || s.pixels != screen_back->pixels)
        return false;
    SDL_Rect notes[ScreenBackNoteLength];
    const int count = NotesSince(s.notesSeen, FieldArea, notes);
    if (count < 0) return false;
    memset(damaged, 0, sizeof damaged);
    for (int i = 0; i < count; ++i) MarkCellsUnder(notes[i], viewTop, damaged);
    return true;
}

// The backdrop and every block of the visible rows, as DrawFieldBackground
// and the literal block loop draw them. Still blocks come from the bank; a
// block on the move, vanishing or not banked is drawn afterwards as a
// sprite, and so is every banked block after it in the drawing order that
// it overlaps, so that each pixel ends as the last draw in that order left it.
void LayField(const Game& g) {
    const int backdropY = (-(g.play.playerY >> 1)) % CellSize;
    const int firstRow = g.play.playerY / CellSize - 4;
    Uint8* const backPixels = static_cast<Uint8*>(screen_back->pixels);
    const int backStride = screen_back->pitch / static_cast<int>(sizeof(Uint16));
    const Uint8* const backdropPixels = static_cast<const Uint8*>(fieldBackground->pixels);
    const int backdropPitch = fieldBackground->pitch;
    const bool repeats = bank.backdropRepeats && bank.backdropPixels == fieldBackground->pixels;
    // The backdrop row under each screen row.
    const Uint16* backdropRows[ScreenHeight];
    for (int y = 0, from = -backdropY; y < ScreenHeight; ++y, ++from)
        backdropRows[y] = reinterpret_cast<const Uint16*>(backdropPixels +
                                                          (repeats ? from % CellSize : from) * backdropPitch);
    int firstSprite = -1;  // drawing order of the first cell left to the sprites
    const int viewTop = RowScreenY(g, firstRow);
    bool damaged[Bands][FieldColumns];
    const bool some = CellsToLay(g, viewTop, damaged);
    FieldShown& shown = fieldShown;
    for (int band = 0; band < Bands; ++band) {
        const int row = firstRow + band;
        const int y = RowScreenY(g, row);
        const int top = y < 0 ? -y : 0;
        const int bottom = y + CellSize > ScreenHeight ? ScreenHeight - y : CellSize;
        const bool inField = row >= 0 && row < FieldRows;
        for (int column = 0; column < FieldColumns; ++column) {
            int tile = -1;
            if (inField) {
                const Cell& cell = CellAt(g.field, column, row);
                if (cell.kind != KindEmpty) {
                    tile = BankTile(cell);
                    if (tile < 0 && firstSprite < 0) firstSprite = band * FieldColumns + column;
                }
            }
            if (some && !damaged[band][column] && shown.laid[band][column] == tile) continue;
            shown.laid[band][column] = static_cast<int16_t>(tile);
            const int x = CellSize * column;
            Uint16* to = reinterpret_cast<Uint16*>(backPixels) + (y + top) * backStride + x;
            const Uint16* const* backdrop = backdropRows + (y + top);
            if (tile < 0) {
                for (int ty = top; ty < bottom; ++ty, to += backStride) CopyCellRow(to, *backdrop++ + x);
            } else {
                for (int ty = top; ty < bottom; ++ty, to += backStride)
                    LayTileRow(to, *backdrop++ + x, tile, ty);
            }
        }
    }
    shown.valid = 1;
    shown.playerY = g.play.playerY;
    shown.target = screen_back;
    shown.pixels = screen_back->pixels;
    shown.notesSeen = screenBackNotes.count;
    if (firstSprite < 0) return;
    // The cells of the view that a sprite has been drawn over; a banked
    // block's sprite is its cell, so it is drawn again where one was.
    bool under[Bands][FieldColumns] = {};
    for (int order = firstSprite; order < Bands * FieldColumns; ++order) {
        const int band = order / FieldColumns, column = order % FieldColumns;
        const int row = firstRow + band;
        if (row < 0 || row >= FieldRows) continue;
        const Cell& cell = CellAt(g.field, column, row);
        CellSprite sprite;
        if (!SpriteOf(g, cell, column, row, &sprite)) continue;
        if (BankTile(cell) >= 0) {
            if (under[band][column]) DrawSprite(sprite);
            continue;
        }
        const int moving = BankTileOfBlock(cell);
        if (moving < 0 || !DrawBankedSprite(moving, sprite.x, sprite.y)) DrawSprite(sprite);
        MarkCellsUnder(SpriteRect(sprite), viewTop, under);
    }
}

// Set by DrawFieldBackground when it leaves the backdrop to DrawBlocks.
bool backdropLeftToBlocks = false;

}  // namespace

void MakeBlockTileBank() {
    bank.built = 0;
    fieldShown.valid = 0;
    if (!blockBitmaps) return;
    for (int source = 0; source < BankSources; ++source) {
        const int slot = SourceSlot(source);
        SDL_Surface* picture = slot < blockBitmaps->nums ? blockBitmaps->surfaces[slot] : nullptr;
        const KeyedRuns* runs = CBmpsRuns(blockBitmaps, slot);
        const int size = source < JoinSheets ? 4 * CellSize : CellSize;
        bank.usable[source] = picture && runs && screen_back && KeyedRunsFit(runs, picture, screen_back) &&
                              picture->w == size && picture->h == size;
        bank.picture[source] = picture;
        bank.pixels[source] = picture ? picture->pixels : nullptr;
        bank.runs[source] = runs;
        if (!bank.usable[source]) continue;
        const Uint16 key = static_cast<Uint16>(runs->key);
        if (source < JoinSheets) {
            for (int mask = 0; mask < SheetTiles; ++mask)
                CopyIntoBank(source * SheetTiles + mask, picture, CellSize * JoinTiles[mask][0],
                             CellSize * JoinTiles[mask][1], key);
        } else {
            CopyIntoBank(JoinSheets * SheetTiles + source - JoinSheets, picture, 0, 0, key);
        }
    }
    bank.backdropPixels = nullptr;
    bank.backdropRepeats = 0;
    if (fieldBackground && fieldBackground->pixels && !SDL_MUSTLOCK(fieldBackground)) {
        const Uint8* pixels = static_cast<const Uint8*>(fieldBackground->pixels);
        const size_t rowBytes = static_cast<size_t>(fieldBackground->w) * sizeof(Uint16);
        bool repeats = fieldBackground->h >= CellSize;
        for (int y = CellSize; repeats && y < fieldBackground->h; ++y)
            repeats = memcmp(pixels + y * fieldBackground->pitch,
                             pixels + (y % CellSize) * fieldBackground->pitch, rowBytes) == 0;
        bank.backdropPixels = fieldBackground->pixels;
        bank.backdropRepeats = repeats;
    }
    bank.built = 1;
}

void DropBlockTileBank() {
    bank.built = 0;
    fieldShown.valid = 0;
}

bool BlockTileBankFits(const Game& g) {
    return BankFits(g);
}

void DrawFieldBackground(const Game& g) {
    backdropLeftToBlocks = BankFits(g);
    if (backdropLeftToBlocks) return;
    // Half the field's speed, repeating every cell.
    int k = (-(g.play.playerY >> 1)) % CellSize;
    BlitAt(fieldBackground, screen_back, 0, k);
}

void DrawBlocks(const Game& g) {
    // The backdrop was left to be laid with the blocks: nothing between the two draws changes the fit.
    const bool lay = backdropLeftToBlocks;
    backdropLeftToBlocks = false;
    if (lay)
        LayField(g);
    else
        DrawBlocksOneByOne(g);
}

void DrawBlocksOneByOne(const Game& g) {
    int firstRow = g.play.playerY / CellSize - 4;
    for (int row = firstRow; row <= firstRow + 10; ++row) {
        if (row < 0 || row >= FieldRows) continue;
        for (int column = 0; column < FieldColumns; ++column) {
            CellSprite sprite;
            if (SpriteOf(g, CellAt(g.field, column, row), column, row, &sprite)) DrawSprite(sprite);
        }
    }
}

int PlayerSpriteSlot(const Game& g) {
    const PlayState& p = g.play;
    int base;
    switch (p.facing) {
    case FacingDown: base = PoseDownSlot; break;
    case FacingUp: base = PoseUpSlot; break;
    case FacingLeft: base = PoseLeftSlot; break;
    case FacingRight: base = PoseRightSlot; break;
    default: base = 0; break;
    }
    if (p.digAnim == 0 && p.walkFrames > 0) base += PoseWalkOffset + (p.walkFrames / 2) % PoseWalkFrames;
    int slot = p.stunTimer > 0 ? p.stunSprite : base + p.digAnim / 3;
    if (p.fallFrames > 20) slot = FallFirstSlot + (p.fallFrames % 12) / 6;
    if (p.gameOver == 1) slot = p.gameOverFrames <= 30 ? LostFirstSlot : LostSecondSlot;
    return slot;
}

void DrawPlayer(const Game& g) {
    CBmpsDraw(playerBitmaps, screen_back, PlayerSpriteSlot(g), g.play.playerX - 6, CameraPlayerY - 6);
}

void DrawBursts(const Game& g) {
    for (const Burst& burst : g.bursts) {
        if (!burst.active) continue;
        CBmpsDraw(charaBitmaps, screen_back, LastVanishSlot - burst.timer / 3, CellSize * burst.column,
                  CellSize * burst.row - g.play.playerY + CameraPlayerY);
    }
}
