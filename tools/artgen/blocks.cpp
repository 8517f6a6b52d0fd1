// Block tiles: the four colours and the checkpoint as join-tile sheets, the
// hard block with its cracks, the air capsule and the vanish frames.
#include "artgen.h"

#include <cmath>

namespace {

// Paints each tile in memory and hands it to Emit; MakeBlocks is the entry point. A BlockLook
// gives the colours, emblem and surface of one block kind: JoinSheet calls Tile for sixteen join
// cases, and Tile lays down body, rim and bevel, then the emblem. HardBlock, AirCapsule and Vanish
// paint single 24x24 pictures, and HardBlock shares the corner tests with Tile. Later strokes
// overwrite earlier ones, so the drawing order is part of the result. Colours are looked up by
// name, so the palette must be loaded first.
enum Emblem { EmblemDiamond, EmblemRing, EmblemTriangle, EmblemCross, EmblemChevron };

struct BlockLook {
    // Tile and DrawEmblem index 0 to 4 without a check, so five colours are required.
    std::vector<Rgb> ramp;  // outline, shade, face, light, glint
    Emblem emblem;
    int texture;  // which surface pattern
};

// Is (x, y) of a 24x24 tile inside the block, given which sides join?
bool InBlock(int x, int y, bool l, bool r, bool u, bool d) {
    // Cuts three pixels per free corner: (0,0), (1,0) and (0,1) at the upper left. One joined side
    // keeps the corner square, so the edge runs straight into the neighbour.
    auto cut = [](int a, int b) { return a + b < 2; };
    if (!l && !u && cut(x, y)) return false;
    if (!r && !u && cut(23 - x, y)) return false;
    if (!l && !d && cut(x, 23 - y)) return false;
    if (!r && !d && cut(23 - x, 23 - y)) return false;
    return true;
}

bool OnRim(int x, int y, bool l, bool r, bool u, bool d, int depth) {
    return (!l && x < depth) || (!r && x > 23 - depth) || (!u && y < depth) || (!d && y > 23 - depth);
}

// Near a rounded corner the rim bends: treat the cut corner's neighbours as rim.
bool CornerRim(int x, int y, bool l, bool r, bool u, bool d) {
    // The sum 2 picks (2,0), (1,1) and (0,2). The outer two are rim already, so (1,1) is the one
    // that closes the outline behind the cut.
    auto near = [](int a, int b) { return a + b == 2; };
    return (!l && !u && near(x, y)) || (!r && !u && near(23 - x, y)) || (!l && !d && near(x, 23 - y)) ||
           (!r && !d && near(23 - x, 23 - y));
}

// The shape gets a clear picture of its own first, because shade and glint depend on which
// neighbouring pixels belong to it.
void DrawEmblem(Image& t, Emblem e, const std::vector<Rgb>& ramp) {
    // Embossed: a dark copy one pixel down-right, the light shape on top.
    Image shape(24, 24);
    const Rgb on = ramp[3];
    switch (e) {
    case EmblemDiamond:
        // The centre 11.5 lies between two pixels, which keeps the shape symmetric: row 11 uses
        // 0.5 of the 6, so columns 6 to 17 are filled.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                if (std::fabs(x - 11.5) + std::fabs(y - 11.5) <= 6.0) shape.set(x, y, on);
        break;
    case EmblemRing:
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                double dd = std::hypot(x - 11.5, y - 11.5);
                if (dd <= 5.6 && dd >= 3.4) shape.set(x, y, on);
            }
        break;
    case EmblemTriangle:
        // Widens by one pixel per side every two rows. Only a two-pixel border is filled: y = 12
        // spans columns 8 to 15 and leaves 10 to 13 open.
        for (int y = 6; y <= 16; ++y) {
            int half = (y - 6) / 2 + 0;
            for (int x = 11 - half; x <= 12 + half; ++x) {
                bool edge = y >= 15 || x <= 11 - half + 1 || x >= 12 + half - 1;
                if (edge || y <= 7) shape.set(x, y, on);
            }
        }
        break;
    case EmblemCross:
        FillRect(shape, 10, 6, 4, 12, on);
        FillRect(shape, 6, 10, 12, 4, on);
        break;
    case EmblemChevron:
        // Two V shapes, six rows apart and three pixels thick. The upper one starts at y = 6 for x
        // = 5, reaches 9 at x = 11 and 12, and is back at 6 for x = 18.
        for (int k = 0; k < 2; ++k)
            for (int x = 5; x <= 18; ++x) {
                int y = 6 + k * 6 + (x <= 11 ? x - 5 : 18 - x) / 1;
                y = 6 + k * 6 + (x <= 11 ? (x - 5) : (18 - x)) * 1 / 2;
                shape.set(x, y, on);
                shape.set(x, y + 1, on);
                shape.set(x, y + 2, on);
            }
        break;
    }
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (shape.solid(x, y) && !shape.solid(x + 1, y + 1)) t.set(x + 1, y + 1, ramp[1]);
    // A pixel with none of the shape at its upper left faces the light and gets the glint.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (shape.solid(x, y)) t.set(x, y, shape.solid(x - 1, y - 1) ? ramp[3] : ramp[4]);
}

// Surface patterns in field pixel space (period 24 or a divisor), so that a
// joined group carries one continuous pattern.
bool Texture(int texture, int x, int y) {
    // The repeats are 6, 8 or 12 pixels, all divisors of 24, so a pattern meets itself at a tile
    // border; a new one must do so too. In case 2 the marks start at x = 0 on row 3 and at x = 3
    // on row 9.
    switch (texture) {
    case 0: return (x + y) % 8 == 0;                                            // gem facets
    case 1: return (x % 8 == 4 && y % 8 == 2) || (x % 8 == 0 && y % 8 == 6);    // fine bubbles
    case 2: return (y % 6 == 3) && ((x + y / 6 * 3) % 6 < 2);                   // leaf veins
    case 3: return ((x / 3 + y / 3) % 2 == 0) && (x % 3 == 1) && (y % 3 == 1);  // gold grain
    default: return ((x + y) % 12) >= 3;                                        // checkpoint stripes
    }
}

Image Tile(const BlockLook& look, bool l, bool r, bool u, bool d) {
    const auto& c = look.ramp;
    Image t(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            if (!InBlock(x, y, l, r, u, d)) continue;
            Rgb col = c[2];
            // For the stripes, true means face and false means shade; for the other patterns, true
            // marks a light speck.
            if (look.texture == 4)
                col = Texture(4, x, y) ? c[2] : c[1];
            else if (Texture(look.texture, x, y))
                col = c[3];
            // The first match wins, so rim beats bevel and shade beats light where they meet, as
            // at (2, 22) with all sides free. Joined sides match nothing here, so the face runs on
            // across the seam.
            if (OnRim(x, y, l, r, u, d, 1) || CornerRim(x, y, l, r, u, d))
                col = c[0];
            else if ((!d && y == 22) || (!r && x == 22))
                col = c[1];
            else if ((!u && y == 1) || (!l && x == 1))
                col = c[4];
            else if ((!u && y == 2) || (!l && x == 2))
                col = c[3];
            t.set(x, y, col);
        }
    // The rounded corner's inner pixel takes the light or shade of its edge.
    if (!l && !u) t.set(2, 2, c[4]);
    if (!r && !d) t.set(21, 21, c[1]);
    // Comes last to cover the surface pattern; with its shade the emblem stays within columns 5 to
    // 19, clear of the bevel.
    DrawEmblem(t, look.emblem, c);
    return t;
}

// Four tiles of 24 need 96 pixels each way; with a smaller JoinSheetSize the far tiles would be
// lost silently, as Image::set ignores pixels outside.
Image JoinSheet(const BlockLook& look) {
    Image sheet(JoinSheetSize, JoinSheetSize);
    // Column: 0 no side join, 1 right only, 2 both, 3 left only; rows likewise
    // with 1 below only, 2 both, 3 above only.
    const bool joinL[4] = {false, false, true, true}, joinR[4] = {false, true, true, false};
    const bool joinU[4] = {false, false, true, true}, joinD[4] = {false, true, true, false};
    // Column 1 with row 3, for example, joins right and above: the lower left corner of a group,
    // placed at (24, 72).
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            Blit(sheet, Tile(look, joinL[col], joinR[col], joinU[row], joinD[row]), col * 24, row * 24);
    return sheet;
}

Image HardBlock(int hits) {
    Image t(24, 24);
    const Rgb ink = Pal("ink"), s1 = Pal("stone1"), s2 = Pal("stone2"), s3 = Pal("stone3"),
              s4 = Pal("stone4"), s5 = Pal("stone5");
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            if (!InBlock(x, y, false, false, false, false)) continue;
            Rgb col = s3;
            // Computed from x and y rather than at random, so the pictures for different hits
            // share the same grit.
            if ((x * 7 + y * 13) % 17 == 0) col = s2;  // grit
            // Shade is tested before light, so the bevel's ends at the upper right and lower left
            // turn dark.
            if (x == 0 || y == 0 || x == 23 || y == 23 || CornerRim(x, y, false, false, false, false))
                col = ink;
            else if (x >= 21 || y >= 21)
                col = (x >= 22 || y >= 22) ? s1 : s2;
            else if (x <= 2 || y <= 2)
                col = (x <= 1 || y <= 1) ? s5 : s4;
            t.set(x, y, col);
        }
    t.set(2, 2, s5);
    t.set(21, 21, s1);
    // Bolts in the four corners: the block is armoured.
    for (int by : {5, 18})
        for (int bx : {5, 18}) {
            t.set(bx, by, s5);
            t.set(bx + 1, by, s2);
            t.set(bx, by + 1, s2);
            t.set(bx + 1, by + 1, s1);
        }
    // Cracks grow with every hit; each hit adds the next group of strokes.
    struct Seg {
        int x0, y0, x1, y1;
    };
    // Index k holds the strokes the k-th hit adds. Many continue earlier ones: group 1 ends at
    // (13, 10), where two strokes of group 2 start. No coordinate passes 21, so the lip, one pixel
    // further, stays off the rim at 23.
    const std::vector<std::vector<Seg>> cracks = {
        {},
        {{12, 3, 11, 7}, {11, 7, 13, 10}},
        {{13, 10, 11, 13}, {11, 7, 7, 8}, {13, 10, 17, 11}},
        {{11, 13, 14, 17}, {14, 17, 13, 20}, {3, 15, 7, 15}, {7, 15, 9, 18}, {17, 11, 20, 9}},
        {{11, 13, 6, 12},
         {6, 12, 4, 9},
         {14, 17, 19, 19},
         {9, 18, 8, 21},
         {7, 8, 5, 5},
         {20, 9, 21, 5},
         {13, 20, 16, 21}},
    };
    // Group 0 is empty, and the size test makes hits above 4 draw the same cracks as 4.
    for (int k = 1; k <= hits && k < int(cracks.size()); ++k)
        for (const Seg& s : cracks[k]) {
            Line(t, s.x0 + 1, s.y0 + 1, s.x1 + 1, s.y1 + 1, s4);  // lit lower lip
            Line(t, s.x0, s.y0, s.x1, s.y1, ink);
        }
    if (hits >= 4) {
        // Chips knocked out of the face.
        for (auto [x, y] :
             std::vector<std::pair<int, int>>{{11, 12}, {12, 12}, {11, 13}, {13, 17}, {14, 18}, {6, 11}})
            t.set(x, y, ink);
        FillRect(t, 10, 9, 2, 2, s1);
    }
    return t;
}

Image AirCapsule() {
    Image t(24, 24);
    const Rgb a1 = Pal("air1"), a2 = Pal("air2"), a3 = Pal("air3"), a4 = Pal("air4"), a5 = Pal("air5");
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            // Measures pixel centres from (12, 12.5), half a pixel below the middle of the tile.
            double dx = x + 0.5 - 12, dy = y + 0.5 - 12.5, d = std::hypot(dx, dy);
            if (d > 10.6) continue;
            Rgb col = a3;
            // Works from the outside in: rim, split ring, body. dx + dy grows towards the lower
            // right, so high values are the shaded side.
            if (d > 9.6)
                col = a1;
            else if (d > 8.2)
                col = (dx + dy > 2) ? a2 : a4;
            else if (dx + dy > 7)
                col = a2;
            else if (dx + dy < -9)
                col = a4;
            t.set(x, y, col);
        }
    // Shine on the upper left, like a glass bubble.
    for (int i = 0; i < 5; ++i) t.set(6 + i / 2, 9 - i, a5);
    t.set(9, 5, a5);
    t.set(10, 4, a5);
    t.set(7, 7, Pal("white"));
    TextStyle st;
    st.ramp = Ramp({"white", "white", "air5", "air5"});
    st.shadow = a1;
    DrawText(t, 6, 9, "O", st);
    // The small 2 of O2, drawn by hand to fit.
    const char* two[5] = {"XXX", "..X", "XXX", "X..", "XXX"};
    // One pass is enough: a shadow falls on the next row, whose own ink is set later and covers
    // it.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            if (two[y][x] == 'X') {
                t.set(13 + x + 1, 12 + y + 1, a1);
                t.set(13 + x, 12 + y, a5);
            }
    // Two small bubbles rising beside it.
    t.set(19, 2, a4);
    t.set(20, 1, a5);
    t.set(21, 4, a3);
    return t;
}

// Vanish frames, first (104) to last (109); 105 to 109 also make the burst.
Image Vanish(int frame) {
    Image t(24, 24);
    // y and Y are colours here, so the loops below use i and j for positions.
    const Rgb w = Pal("white"), z = Pal("gold5"), y = Pal("gold4"), Y = Pal("gold3"), x2 = Pal("gold2");
    auto spark = [&](int cx, int cy, int size, Rgb core, Rgb arm) {
        t.set(cx, cy, core);
        for (int k = 1; k <= size; ++k) {
            t.set(cx - k, cy, arm);
            t.set(cx + k, cy, arm);
            t.set(cx, cy - k, arm);
            t.set(cx, cy + k, arm);
        }
    };
    switch (frame) {
    case 0:  // the block flashes white
        for (int j = 1; j < 23; ++j)
            for (int i = 1; i < 23; ++i)
                if (InBlock(i - 1 + 0, j - 1 + 0, false, false, false, false) || true) {
                    // Twice the distance from the centre 11.5, which keeps it a whole number.
                    // Taking the larger axis gives square bands: white from 7 to 16, gold5 out to
                    // 3 and 20, gold4 beyond.
                    int d = std::max(std::abs(2 * i - 23), std::abs(2 * j - 23));
                    t.set(i, j, d > 17 ? y : (d > 9 ? z : w));
                }
        break;
    case 1:  // shrinking core and a ring of light
        for (int j = 0; j < 24; ++j)
            for (int i = 0; i < 24; ++i) {
                // Distances from 7 to 9.5 match no branch and stay transparent, which parts the
                // ring from the core.
                double d = std::hypot(i - 11.5, j - 11.5);
                if (d < 5)
                    t.set(i, j, w);
                else if (d < 7)
                    t.set(i, j, z);
                else if (d > 9.5 && d < 11.5)
                    t.set(i, j, y);
            }
        break;
    case 2:
        for (int j = 0; j < 24; ++j)
            for (int i = 0; i < 24; ++i) {
                double d = std::hypot(i - 11.5, j - 11.5);
                if (d < 3)
                    t.set(i, j, w);
                else if (d < 4.2)
                    t.set(i, j, z);
            }
        spark(4, 4, 3, w, z);
        spark(19, 4, 3, w, z);
        spark(4, 19, 3, w, z);
        spark(19, 19, 3, w, z);
        break;
    case 3:
        spark(12, 12, 1, w, y);
        spark(3, 3, 2, z, y);
        spark(20, 3, 2, z, y);
        spark(3, 20, 2, z, y);
        spark(20, 20, 2, z, y);
        spark(12, 2, 1, z, Y);
        spark(2, 12, 1, z, Y);
        spark(21, 12, 1, z, Y);
        spark(12, 21, 1, z, Y);
        break;
    case 4:
        spark(2, 2, 1, y, Y);
        spark(21, 2, 1, y, Y);
        spark(2, 21, 1, y, Y);
        spark(21, 21, 1, y, Y);
        t.set(12, 1, Y);
        t.set(1, 12, Y);
        t.set(22, 12, Y);
        t.set(12, 22, Y);
        t.set(12, 12, y);
        break;
    default:  // a few embers settle
        for (auto [i, j] : std::vector<std::pair<int, int>>{
                 {1, 2}, {22, 1}, {2, 22}, {21, 21}, {12, 0}, {0, 11}, {23, 13}, {11, 23}})
            t.set(i, j, x2);
        break;
    }
    return t;
}

}  // namespace

void MakeBlocks() {
    // Entry k belongs to names[k] below, so both lists must keep the same order. The last number
    // picks the case in Texture.
    const BlockLook looks[5] = {
        {Ramp({"red1", "red2", "red3", "red4", "red5"}), EmblemDiamond, 0},
        {Ramp({"blue1", "blue2", "blue3", "blue4", "blue5"}), EmblemRing, 1},
        {Ramp({"green1", "green2", "green3", "green4", "green5"}), EmblemTriangle, 2},
        {Ramp({"gold1", "gold2", "gold3", "gold4", "gold5"}), EmblemCross, 3},
        {Ramp({"violet1", "violet2", "violet3", "violet4", "violet5"}), EmblemChevron, 4},
    };
    const char* names[5] = {"block_red.bmp", "block_blue.bmp", "block_green.bmp", "block_gold.bmp",
                            "block_checkpoint.bmp"};
    for (int k = 0; k < 5; ++k) Emit("data/bmp", names[k], JoinSheet(looks[k]));
    for (int hits = 0; hits < 5; ++hits)
        Emit("data/bmp", "hard" + std::to_string(hits) + ".bmp", HardBlock(hits));
    Emit("data/bmp", "capsule.bmp", AirCapsule());
    for (int f = 0; f < 6; ++f) Emit("data/bmp", "vanish" + std::to_string(f) + ".bmp", Vanish(f));
}
