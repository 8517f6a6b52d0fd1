/*
 * Draws one how-to-play page onto screen_back: the title's backdrop, then the heading, a picture
 * put together from game sprites, the body lines and a centred page number. The page number picks
 * both a row of the text table and a case of the picture switch, so the two must keep the same
 * order. Later draws cover earlier ones and nothing is kept between calls, so a page can be drawn
 * anew each frame.
 */
#include "render/how_to_play.h"

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "assets/slots.h"
#include "platform/display.h"
#include "render/backdrop.h"

#include <cstdio>

namespace {

// Both the step between tiles inside a join sheet and the step between blocks on the screen.
constexpr int Cell = 24;
constexpr int TextX = 16, HeadingY = 16, FirstLineY = 150, LineSpacing = 12;
constexpr int PictureY = 48;
constexpr int GlyphWidth = 8;

// Our own words; the first line of each page is its heading.
const char* const Text[HowToPlayPages][HowToPlayLines] = {
    {"DIGGING", "DIG THE BLOCK YOU FACE: DOWN,", "LEFT OR RIGHT. BLOCKS OF ONE",
     "COLOUR THAT TOUCH ARE ONE GROUP", "AND VANISH TOGETHER.", ""},
    {"FALLING BLOCKS", "A BLOCK WITH NOTHING BELOW", "SHAKES, THEN FALLS. ONE THAT",
     "FALLS ON YOU CRUSHES YOU:", "WATCH WHAT HANGS ABOVE.", ""},
    {"AIR AND HARD BLOCKS", "YOUR AIR RUNS DOWN ALL THE", "TIME. GRAB O2 CAPSULES FOR",
     "MORE. A HARD GREY BLOCK TAKES", "FIVE DIGS AND 20 OF YOUR AIR.", ""},
    {"CHECKPOINTS", "EVERY 100m A CHECKPOINT BLOCK", "ENDS THE STAGE: DIG IT TO GO",
     "ON. EACH STAGE THE AIR RUNS", "DOWN FASTER. 1000m IS THE GOAL.", ""},
    {"SCORING", "EVERY DIG SCORES, AND EACH", "STAGE PASSED SCORES MORE THE",
     "DEEPER IT IS. REACH 1000m FAST", "FOR THE TIME RANKING.", ""},
};

// One 24x24 tile of a join sheet: column by left and right joins, row by
// above and below; the corner tile stands alone.
void DrawSheetTile(int slot, int column, int row, int x, int y) {
    // The slot is compared with the sheet count before the array is indexed; without sheets or a
    // screen nothing is drawn.
    if (!blockBitmaps || slot >= blockBitmaps->nums || !screen_back) return;
    SDL_Surface* sheet = blockBitmaps->surfaces[slot];
    if (!sheet) return;
    SDL_Rect from = {static_cast<Sint16>(column * Cell), static_cast<Sint16>(row * Cell), Cell, Cell};
    // SDL takes only the position from the target rectangle, so its size can stay 0.
    SDL_Rect to = {ClampPosition(x), ClampPosition(y), 0, 0};
    SDL_BlitSurface(sheet, &from, screen_back, &to);
    // A direct blit has to be noted by hand, or code that asks what was drawn over would miss this
    // tile.
    NoteDrawn(screen_back, x, y, Cell, Cell);
}

void DrawBlock(int colour, int x, int y) {
    DrawSheetTile(FirstJoinSheetSlot + colour, 0, 0, x, y);
}

// Callers give the corner of the cell; the sprite starts six pixels left of it and above it.
void DrawPlayer(int slot, int x, int y) {
    CBmpsDraw(playerBitmaps, screen_back, slot, x - 6, y - 6);
}

void DrawPicture(int page) {
    const int left = 88;
    switch (page) {
    case 0:
        // The miner digging down into a row of colours.
        DrawPlayer(PoseDownSlot + 1, left + 2 * Cell, PictureY);
        // The rows come out as 0 1 2 3 0 1 and 2 3 0 1 2 3, so no two touching blocks share a
        // colour.
        for (int i = 0; i < 6; ++i) DrawBlock(i % 4, left + i * Cell, PictureY + Cell);
        for (int i = 0; i < 6; ++i) DrawBlock((i + 2) % 4, left + i * Cell, PictureY + 2 * Cell);
        // Drawn after the rows because it lies over the block in column 2, right below the miner.
        CBmpsDraw(charaBitmaps, screen_back, FirstVanishSlot + 2, left + 2 * Cell, PictureY + Cell);
        break;
    case 1:
        // A block above an emptied cell, and the miner beneath it.
        DrawBlock(1, left + 2 * Cell, PictureY - 8);
        DrawBlock(2, left + 3 * Cell, PictureY);
        DrawPlayer(PoseUpSlot, left + 2 * Cell, PictureY + 2 * Cell);
        for (int i = 0; i < 6; ++i) DrawBlock(i % 4, left + i * Cell, PictureY + 3 * Cell);
        break;
    // The five states sit in consecutive slots and are drawn 32 pixels apart, from x 72 to x 200.
    case 2:
        // The hard block after each hit, a capsule and the gauge.
        for (int hits = 0; hits < 5; ++hits)
            CBmpsDraw(blockBitmaps, screen_back, HardBlockSlot + hits, left - 16 + hits * (Cell + 8),
                      PictureY);
        CBmpsDraw(blockBitmaps, screen_back, AirCapsuleSlot, left + 16, PictureY + 40);
        CBmpsDraw(charaBitmaps, screen_back, GaugeSlot, left + 56, PictureY + 44);
        break;
    case 3:
        // The first stage's sign over its checkpoint row.
        CBmpsDraw(charaBitmaps, screen_back, CheckpointSignSlot, left - 20, PictureY);
        // The first tile takes column 0, the last column 2 and the four between column 1, all from
        // the sheet's top row.
        for (int i = 0; i < 6; ++i)
            DrawSheetTile(FirstJoinSheetSlot + 4,
                          i == 0   ? 0
                          : i == 5 ? 2
                                   : 1,
                          0, left + i * Cell, PictureY + 48);
        break;
    // The caller has already turned away pages out of range, so this is page 4.
    default:
        // A block vanishing frame by frame.
        for (int frame = 0; frame < LastVanishSlot - FirstVanishSlot + 1; ++frame)
            CBmpsDraw(charaBitmaps, screen_back, FirstVanishSlot + frame, left - 12 + frame * (Cell + 4),
                      PictureY + 24);
        break;
    }
}

}  // namespace

// Out of range gives an empty string, not null, so a caller can look at the first character
// without a test.
const char* HowToPlayLine(int page, int line) {
    if (page < 0 || page >= HowToPlayPages || line < 0 || line >= HowToPlayLines) return "";
    return Text[page][line];
}

// A page out of range still gets the backdrop, but no words or picture.
void DrawHowToPlayPage(int page) {
    DrawTitleBackground();
    if (page < 0 || page >= HowToPlayPages) return;
    CffontDrawPlated(font, HowToPlayLine(page, 0), screen_back, TextX, HeadingY);
    DrawPicture(page);
    for (int line = 1; line < HowToPlayLines; ++line)
        if (*HowToPlayLine(page, line))
            CffontDrawPlated(font, HowToPlayLine(page, line), screen_back, TextX,
                             FirstLineY + LineSpacing * (line - 1));
    char footer[32];
    // Page 0 reads "< 1/5 >": 7 characters, 56 pixels, so it starts 28 pixels left of the middle.
    snprintf(footer, sizeof footer, "< %d/%d >", page + 1, HowToPlayPages);
    int length = 0;
    while (footer[length]) ++length;
    CffontDrawPlated(font, footer, screen_back, (ScreenWidth - GlyphWidth * length) / 2, 222);
}
