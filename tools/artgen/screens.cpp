// The screens and overlays: title picture and its background tile, menu
// choices, ranking pages, name-entry frame, banners, notices, checkpoint
// signs, the status panel with its gauge, the shaft wall, pause and icon,
// and the web page's touch controls.
#include "artgen.h"

#include <cmath>

namespace {

Rgb C(const char* name) {
    return Pal(name);
}

// Fills the solid pixels of mask (placed at x, y) with a bevelled face:
// lit from the upper left, shaded to the lower right.
void BevelFill(Image& img, const Image& mask, int x, int y, const std::vector<Rgb>& ramp, int edge) {
    for (int j = 0; j < mask.h; ++j)
        for (int i = 0; i < mask.w; ++i) {
            if (!mask.solid(i, j)) continue;
            auto in = [&](int a, int b) { return mask.solid(a, b); };
            Rgb c = ramp[2];
            bool top = false, left = false, bottom = false, right = false;
            for (int k = 1; k <= edge; ++k) {
                top = top || !in(i, j - k);
                left = left || !in(i - k, j);
                bottom = bottom || !in(i, j + k);
                right = right || !in(i + k, j);
            }
            if (bottom || right) c = ramp[1];
            if (top || left) c = (!in(i, j - 1) || !in(i - 1, j)) ? ramp[4] : ramp[3];
            if ((bottom || right) && (top || left)) c = ramp[2];
            // A soft shine across the upper half of the face.
            if (c == ramp[2] && j < mask.h / 2 && ((i + j) % 4 == 0)) c = ramp[3];
            img.set(x + i, y + j, c);
        }
}

Image Solid(const Image& src, Rgb c) {
    Image out(src.w, src.h);
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i)
            if (src.solid(i, j)) out.set(i, j, c);
    return out;
}

// A small bevelled block for bullets and legends.
Image MiniBlock(const std::vector<Rgb>& ramp, int size) {
    Image mask(size, size, C("white"));
    mask.set(0, 0, kClear);
    mask.set(size - 1, 0, kClear);
    mask.set(0, size - 1, kClear);
    mask.set(size - 1, size - 1, kClear);
    Image out(size, size);
    BevelFill(out, mask, 0, 0, ramp, 2);
    Image withRim(size + 2, size + 2);
    Blit(withRim, out, 1, 1);
    Outline(withRim, ramp[0]);
    return withRim;
}

const std::vector<std::string> kRed = {"red1", "red2", "red3", "red4", "red5"};
const std::vector<std::string> kBlue = {"blue1", "blue2", "blue3", "blue4", "blue5"};
const std::vector<std::string> kGreen = {"green1", "green2", "green3", "green4", "green5"};
const std::vector<std::string> kGold = {"gold1", "gold2", "gold3", "gold4", "gold5"};
const std::vector<std::string> kViolet = {"violet1", "violet2", "violet3", "violet4", "violet5"};
const std::vector<std::string> kAir = {"air1", "air2", "air3", "air4", "air5"};

// Heading text: a bright top fading to a deeper bottom, outlined in ink.
TextStyle Heading(const std::vector<std::string>& ramp, int scale = 2) {
    return RampText({ramp[4], ramp[4], ramp[3], ramp[3], ramp[2], ramp[2], ramp[1]}, scale, true);
}
TextStyle Label(const std::vector<std::string>& ramp) {
    return RampText({ramp[4], ramp[3], ramp[3], ramp[3], ramp[2], ramp[2], ramp[2]}, 1, false);
}

// A panel in the night tones with a coloured rim.
void NightPanel(Image& img, int x, int y, int w, int h, const std::vector<std::string>& rim) {
    FillRect(img, x + 2, y, w - 4, h, C("ink"));
    FillRect(img, x, y + 2, w, h - 4, C("ink"));
    FillRect(img, x + 1, y + 1, w - 2, h - 2, C("ink"));
    Image inner(w - 2, h - 2, C(rim[2].c_str()));
    FillRect(inner, 0, 0, w - 2, 1, C(rim[4].c_str()));
    FillRect(inner, 0, 0, 1, h - 2, C(rim[3].c_str()));
    FillRect(inner, 0, h - 3, w - 2, 1, C(rim[1].c_str()));
    FillRect(inner, w - 3, 0, 1, h - 2, C(rim[1].c_str()));
    inner.set(0, 0, C("ink"));
    inner.set(w - 3, 0, C("ink"));
    inner.set(0, h - 3, C("ink"));
    inner.set(w - 3, h - 3, C("ink"));
    Blit(img, inner, x + 1, y + 1);
    FillRect(img, x + 3, y + 3, w - 6, h - 6, C("ink"));
    FillRect(img, x + 4, y + 4, w - 8, h - 8, C("night1"));
    HLine(img, x + 4, x + w - 5, y + 4, C("night2"));
}

}  // namespace

Image Logo(const ArtBook& book, int scale) {
    const char* letters[5] = {"letter_D", "letter_E", "letter_L", "letter_V", "letter_O"};
    const std::vector<std::string>* ramps[5] = {&kRed, &kBlue, &kGreen, &kGold, &kViolet};
    const int gap = scale + 2;
    int w = 0, h = 0;
    std::vector<Image> masks;
    for (auto l : letters) {
        masks.push_back(Scale(Art(book, l), scale));
        w += masks.back().w + gap;
        h = std::max(h, masks.back().h);
    }
    w -= gap;
    const int pad = 2, shadow = scale;
    Image letters_(w + 2 * pad, h + 2 * pad);
    int x = pad;
    for (int k = 0; k < 5; ++k) {
        BevelFill(letters_, masks[k], x, pad, Ramp(*ramps[k]), std::max(1, scale / 2));
        x += masks[k].w + gap;
    }
    OutlineFull(letters_, C("ink"));
    Image out(letters_.w + shadow, letters_.h + shadow);
    Blit(out, Solid(letters_, C("night1")), shadow, shadow);
    Blit(out, letters_, 0, 0);
    return out;
}

namespace {

Image TitleTile() {
    // Bevelled stones in two earth tones, offset like a wall; dark enough
    // for the lettering and the menu to stand out as it scrolls.
    Image t(TitleTileSize, TitleTileSize, C("earth1"));
    for (int by = 0; by < 2; ++by)
        for (int bx = 0; bx < 2; ++bx) {
            const bool alt = (bx + by) % 2;
            const Rgb face = alt ? C("night2") : C("earth2"), lit = alt ? C("night3") : C("earth3"),
                      dark = alt ? C("night1") : C("earth1");
            int x0 = bx * 16, y0 = by * 16;
            for (int j = 1; j < 15; ++j)
                for (int i = 1; i < 15; ++i) {
                    bool corner = (i == 1 || i == 14) && (j == 1 || j == 14);
                    if (corner) continue;
                    Rgb c = face;
                    if (j == 1 || i == 1) c = lit;
                    if (j == 14 || i == 14) c = dark;
                    t.set(x0 + i, y0 + j, c);
                }
            // A few grains of grit on each stone.
            t.set(x0 + 5 + 3 * alt, y0 + 9, dark);
            t.set(x0 + 10 - 2 * alt, y0 + 5, lit);
        }
    return t;
}

Image MenuChoice(const std::string& text, const std::vector<std::string>& ramp) {
    Image img(14 + 6 + TextWidth(text, 2) + 2, 18);
    Blit(img, MiniBlock(Ramp(ramp), 12), 0, 2);
    DrawText(img, 20, 1, text, Heading(kGold));
    return img;
}

Image TitlePicture(const ArtBook& book) {
    Image img(PageWidth, PageHeight);
    // The lettering a size smaller than the ranking pages' would allow, so
    // that the six choices fit below it with the lines of keys.
    Image logo = Logo(book, 3);
    Blit(img, logo, (320 - logo.w) / 2, 14);
    DrawTextCentered(img, 160, 62, "DIG DOWN TO 1000 m", Label(kAir));
    // The cast, either side of the lettering: the miner on a ledge of
    // blocks, and what waits below.
    const Image& miner = outputs.at("right_stand.bmp").img;
    Image sheetRed = outputs.at("block_red.bmp").img, sheetBlue = outputs.at("block_blue.bmp").img;
    Image sheetGreen = outputs.at("block_green.bmp").img, sheetGold = outputs.at("block_gold.bmp").img;
    auto tile = [&](const Image& sheet, int col, int row, int x, int y) {
        CopyRect(img, sheet, col * 24, row * 24, 24, 24, x, y);
    };
    // left ledge: a green pair under the miner, red below
    tile(sheetGreen, 1, 0, 8, 72);
    tile(sheetGreen, 3, 0, 32, 72);
    tile(sheetRed, 1, 1, 8, 96);
    tile(sheetRed, 3, 0, 32, 96);
    Blit(img, Scale(miner, 1), 14, 42);
    // right pile: gold, blue, a hard block and an air capsule
    tile(sheetBlue, 0, 1, 288, 48);
    tile(sheetBlue, 0, 2, 288, 72);
    tile(sheetBlue, 1, 3, 288, 96);
    tile(sheetGold, 0, 0, 264, 72);
    CopyRect(img, outputs.at("hard1.bmp").img, 0, 0, 24, 24, 264, 96);
    Blit(img, outputs.at("capsule.bmp").img, 264, 48);
    // How to play, in three lines, and the box the menu choices sit in.
    NightPanel(img, 70, 73, 180, 46, kBlue);
    DrawTextCentered(img, 160, 80, "ARROWS: WALK, CLIMB", Label(kGold));
    DrawTextCentered(img, 160, 92, buttonLabels.dig, Label(kGold));
    DrawTextCentered(img, 160, 104, "GRAB O2 FOR AIR!", Label(kAir));
    const int menuTop = TitleFirstChoiceY - 6;
    NightPanel(img, TitleChoiceX - 16, menuTop, TitleChoiceWidth + 32, PageHeight - menuTop, kViolet);
    return img;
}

Image RankingPage(bool time) {
    Image img(PageWidth, PageHeight);
    DrawTextCentered(img, 160, 12, time ? "TIME RANKING" : "SCORE RANKING", Heading(time ? kAir : kGold));
    DrawTextCentered(img, 160, 34, time ? "FASTEST TO 1000 m" : "BEST DIGGERS", Label(kViolet));
    NightPanel(img, 34, 50, 252, 150, time ? kAir : kGold);
    // Header strip, then zebra rows under the ten result lines.
    FillRect(img, 38, 56, 244, 14, C("night2"));
    HLine(img, 38, 281, 70, C("night3"));
    for (int i = 0; i < 10; ++i) {
        int y = 73 + 12 * i;
        if (i % 2 == 0) FillRect(img, 38, y, 244, 12, C("night2"));
        std::string rank = std::to_string(i + 1);
        TextStyle st =
            Label(i == 0   ? kGold
                  : i == 1 ? std::vector<std::string>{"stone2", "stone3", "stone4", "stone5", "white"}
                  : i == 2 ? std::vector<std::string>{"earth2", "earth4", "earth5", "earth6", "gold5"}
                           : std::vector<std::string>{"night3", "night4", "stone2", "stone3", "stone4"});
        st.shadow = C("ink");
        DrawText(img, 62 - TextWidth(rank) + 2, y + 2, rank, st);
    }
    if (time) {
        DrawText(img, 40, 208, "< SCORE", Label(kGold));
        const std::string back = std::string(buttonLabels.b) + ": BACK";
        DrawText(img, 280 - TextWidth(back) + 2, 208, back, Label(kViolet));
    } else {
        DrawText(img, 40, 208, std::string(buttonLabels.b) + ": BACK", Label(kViolet));
        DrawText(img, 280 - TextWidth("TIME >") + 2, 208, "TIME >", Label(kAir));
    }
    return img;
}

Image NameFrame() {
    Image img(PageWidth, PageHeight);
    DrawTextCentered(img, 160, 14, "NEW RECORD!", Heading(kGold));
    DrawTextCentered(img, 160, 38, "ENTER YOUR NAME", Label(kAir));
    // A frame round the result table; its inside stays clear for the text.
    const Rgb rim = C("gold2"), lit = C("gold4"), ink = C("ink");
    auto frame = [&](int x, int y, int w, int h) {
        FrameRect(img, x - 1, y - 1, w + 2, h + 2, ink);
        FrameRect(img, x, y, w, h, rim);
        HLine(img, x + 1, x + w - 2, y, lit);
        FrameRect(img, x + 1, y + 1, w - 2, h - 2, ink);
    };
    frame(26, 66, 242, 34);
    // The character bar: opaque except a window of nineteen letters.
    const int wx = 83, ww = 152, by = 142, bh = 26;
    for (int y = by; y < by + bh; ++y)
        for (int x = 0; x < 320; ++x) {
            bool window = x >= wx && x < wx + ww && y >= 148 && y < 164;
            if (window) continue;
            Rgb c = C("night1");
            if (y == by || y == by + bh - 1)
                c = ink;
            else if (y == by + 1)
                c = C("night3");
            else if (y == by + bh - 2)
                c = C("ink");
            img.set(x, y, c);
        }
    // Window rim.
    FrameRect(img, wx - 1, 147, ww + 2, 18, ink);
    HLine(img, wx - 1, wx + ww, 164, C("night3"));
    // The marker round the selected letter at (155, 152): thin lines in the
    // one-pixel gaps between letters, and arrows above and below.
    FrameRect(img, 154, 151, 9, 10, C("gold4"));
    for (int k = 0; k < 4; ++k) {
        HLine(img, 155 + k, 161 - k, 143 + k, C("gold4"));
        HLine(img, 155 + k, 161 - k, 166 - k, C("gold4"));
    }
    img.set(158, 146, C("gold5"));
    // On the desktop the help stands on a panel of its own, clear of the
    // scrolling background.
    if (buttonLabels.keyboard) NightPanel(img, 30, 176, 260, 50, kViolet);
    DrawTextCentered(img, 160, 184, buttonLabels.choose, Label(kViolet));
    DrawTextCentered(img, 160, 198, buttonLabels.addDelete, Label(kViolet));
    DrawTextCentered(img, 160, 212, buttonLabels.done, Label(kGold));
    return img;
}

Image Banner(const std::string& big, const std::string& small, const std::vector<std::string>& ramp) {
    const int h = small.empty() ? 32 : 44;
    Image img(154, h);
    NightPanel(img, 0, 0, 154, h, ramp);
    DrawTextCentered(img, 77, 8, big, Heading(ramp));
    if (!small.empty()) DrawTextCentered(img, 77, 29, small, Label(kAir));
    return img;
}

Image Notice() {
    Image img(100, 20);
    NightPanel(img, 0, 0, 100, 20, kRed);
    DrawTextCentered(img, 50, 6, "-20 AIR", Label(kRed));
    return img;
}

Image LowAirWarning() {
    Image img(150, 26);
    NightPanel(img, 0, 0, 150, 26, kRed);
    DrawTextCentered(img, 75, 5, "LOW AIR!", Heading(kRed));
    return img;
}

Image CheckpointSign(int metres) {
    Image img(SignWidth, 24);
    NightPanel(img, 14, 0, 122, 24, kViolet);
    std::string text = std::to_string(metres) + " m";
    DrawTextCentered(img, 75, 4, text, Heading(kGold));
    // Arrows on both sides point down at the checkpoint blocks; the last
    // stage has stars instead, for the goal.
    for (int side = 0; side < 2; ++side) {
        int cx = side ? 143 : 6;
        if (metres == 1000) {
            for (int k = -4; k <= 4; ++k) {
                img.set(cx + k, 11, C("gold4"));
                img.set(cx, 11 + k, C("gold4"));
            }
            img.set(cx - 1, 10, C("gold5"));
            img.set(cx + 1, 12, C("gold3"));
            img.set(cx, 11, C("white"));
        } else {
            for (int k = 0; k < 5; ++k) HLine(img, cx - 4 + k, cx + 4 - k, 8 + k, C("gold4"));
            for (int k = 0; k < 5; ++k) HLine(img, cx - 4 + k, cx + 4 - k, 14 + k, C("gold3"));
        }
    }
    Outline(img, C("ink"));
    return img;
}

Image ShaftStrip() {
    // Rock courses 12 pixels high, joints staggered, the strip repeats
    // every 24 pixels down the shaft.
    Image t(ShaftStripWidth, ShaftStripHeight, C("earth1"));
    const int widths[2][8] = {{30, 26, 34, 22, 28, 32, 24, 20}, {18, 32, 24, 30, 26, 22, 34, 30}};
    for (int row = 0; row < 2; ++row) {
        int x = 0, k = 0;
        while (x < 216) {
            int w = widths[row][k % 8];
            ++k;
            int x1 = std::min(216, x + w);
            for (int j = row * 12 + 1; j < row * 12 + 11; ++j)
                for (int i = x + 1; i < x1 - 1; ++i) {
                    Rgb c = C("earth2");
                    if (j == row * 12 + 1) c = C("earth3");
                    if (j == row * 12 + 10 || i == x1 - 2) c = C("earth1");
                    if ((i * 5 + j * 3 + k) % 23 == 0) c = C("earth3");
                    t.set(i, j, c);
                }
            x = x1;
        }
    }
    // Darker towards the shaft's sides.
    for (int j = 0; j < 24; ++j)
        for (int i = 0; i < 216; ++i) {
            int edge = std::min(i, 215 - i);
            if (edge < 3 && t.get(i, j) != C("earth1")) t.set(i, j, C("earth1"));
            if (edge < 1) t.set(i, j, C("ink"));
        }
    return t;
}

Image Gauge() {
    Image g(GaugeWidth, GaugeHeight);
    const char* rows[16] = {"air1", "air4", "air5", "air3", "air3", "air2", "air2", "air2",
                            "air2", "air2", "air2", "air2", "air1", "air1", "air1", "ink"};
    for (int y = 0; y < 16; ++y) HLine(g, 0, 49, y, C(rows[y]));
    // Ticks every ten pixels (twenty air).
    for (int x = 9; x < 50; x += 10) VLine(g, x, 3, 13, C("air1"));
    VLine(g, 49, 0, 15, C("air1"));
    return g;
}

Image StatusPanel() {
    Image p(PanelWidth, PanelHeight, C("night1"));
    // Stone face with a bevelled frame, and a dark seam against the field.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 104; ++x) {
            // Slabs of dark stone, sixteen pixels high, joints staggered.
            Rgb c = C("night1");
            int course = y / 16, jx = (x + (course % 2) * 26) % 52;
            if (y % 16 == 0 || jx == 0)
                c = C("ink");
            else if (y % 16 == 1 || jx == 1)
                c = C("night2");
            else if ((x * 3 + y * 7) % 37 == 0)
                c = C("night2");
            p.set(x, y, c);
        }
    VLine(p, 0, 0, 239, C("ink"));
    VLine(p, 1, 0, 239, C("night3"));
    VLine(p, 2, 0, 239, C("night4"));
    VLine(p, 103, 0, 239, C("ink"));
    // The name at the top, each letter in a block colour.
    const std::vector<std::string>* ramps[5] = {&kRed, &kBlue, &kGreen, &kGold, &kViolet};
    const char* word = "DELVO";
    int x0 = 52 - (TextWidth(word, 2) - 4) / 2;
    for (int k = 0; k < 5; ++k) DrawText(p, x0 + 16 * k, 8, std::string(1, word[k]), Heading(*ramps[k]));
    HLine(p, 8, 95, 28, C("ink"));
    HLine(p, 8, 95, 29, C("night4"));
    // Labels and wells for the three figures (game draws the figures).
    DrawText(p, 30, 38, "DEPTH", Label(kGold));
    Well(p, 29, 47, 64, 14, C("ink"), C("night1"), C("night4"));
    DrawText(p, 20, 98, "SCORE", Label(kGold));
    Well(p, 19, 107, 68, 14, C("ink"), C("night1"), C("night4"));
    DrawText(p, 26, 148, "AIR", Label(kAir));
    Well(p, 25, 158, 54, 20, C("ink"), C("night1"), C("night4"));
    FillRect(p, 27, 160, 50, 16, C("ink"));
    // Legend of the four blocks: colour and shape together.
    const char* sheets[4] = {"block_red.bmp", "block_blue.bmp", "block_green.bmp", "block_gold.bmp"};
    for (int k = 0; k < 4; ++k) CopyRect(p, outputs.at(sheets[k]).img, 0, 0, 24, 24, 4 + 24 * k, 192);
    for (int y = 192; y < 216; ++y)
        for (int x = 4; x < 100; ++x)
            if (p.get(x, y) == kClear) p.set(x, y, C("night1"));
    DrawText(p, 8, 224, std::string(buttonLabels.start) + ":PAUSE", Label(kViolet));
    return p;
}

Image Pause() {
    Image img(PauseWidth, PauseHeight);
    NightPanel(img, 0, 0, 150, 42, kViolet);
    DrawTextCentered(img, 75, 7, "PAUSE", Heading(kViolet));
    DrawTextCentered(img, 75, 28, std::string(buttonLabels.start) + ":PLAY  " + buttonLabels.y + ":QUIT",
                     Label(kGold));
    return img;
}

Image Icon() {
    Image block = MiniBlock(Ramp(kViolet), 30);
    Image miner(24, 27);
    CopyRect(miner, outputs.at("down_stand.bmp").img, 6, 4, 24, 27, 0, 0);
    Image out(32, 32);
    Blit(out, block, 0, 0);
    Blit(out, miner, 4, 4);
    return out;
}

// One control of the web page's touch overlay, 32x32: a bevelled button
// (round, or a square key) in a block colour, ringed in ink.
Image TouchButton(const std::vector<std::string>& ramp, bool round) {
    Image mask(30, 30);
    if (round)
        FillCircle(mask, 14, 14, 14, C("white"));
    else
        mask = Image(30, 30, C("white"));
    if (!round)
        for (int k = 0; k < 3; ++k) {
            mask.set(k, 0, kClear), mask.set(0, k, kClear), mask.set(29 - k, 0, kClear),
                mask.set(29, k, kClear);
            mask.set(k, 29, kClear), mask.set(0, 29 - k, kClear), mask.set(29 - k, 29, kClear),
                mask.set(29, 29 - k, kClear);
        }
    Image out(32, 32);
    BevelFill(out, mask, 1, 1, Ramp(ramp), 2);
    Outline(out, C("ink"));
    return out;
}

// The overlay's controls side by side, 32x32 each: a d-pad key (its arrow
// pointing up; the page turns it), dig, confirm, delete, pause and full
// screen. The page cuts them apart and scales them up, crisp.
Image TouchControls() {
    const std::vector<std::string> kStone = {"stone1", "stone2", "stone3", "stone4", "stone5"};
    Image sheet(6 * 32, 32);
    Image key = TouchButton(kStone, false);
    for (int row = 0; row < 9; ++row) HLine(key, 16 - row - 1, 16 + row, 8 + row, C("ink"));
    FillRect(key, 13, 17, 6, 7, C("ink"));
    for (int row = 0; row < 8; ++row) HLine(key, 16 - row, 15 + row, 9 + row, C("white"));
    FillRect(key, 14, 17, 4, 6, C("white"));
    Blit(sheet, key, 0, 0);
    const char* words[3] = {"DIG", "OK", "DEL"};
    const std::vector<std::string>* ramps[3] = {&kRed, &kGreen, &kBlue};
    for (int k = 0; k < 3; ++k) {
        Image button = TouchButton(*ramps[k], true);
        DrawTextCentered(
            button, 16, 12, words[k],
            RampText({"white", "white", "stone5", "stone5", "stone4", "stone4", "stone4"}, 1, true));
        Blit(sheet, button, 32 * (k + 1), 0);
    }
    Image pause = TouchButton(kViolet, false);
    FillRect(pause, 10, 9, 5, 14, C("ink"));
    FillRect(pause, 18, 9, 5, 14, C("ink"));
    FillRect(pause, 10, 9, 4, 13, C("white"));
    FillRect(pause, 18, 9, 4, 13, C("white"));
    Blit(sheet, pause, 128, 0);
    Image full = TouchButton(kGold, false);
    for (int corner = 0; corner < 4; ++corner) {
        const int x = corner % 2 ? 22 : 7, y = corner / 2 ? 22 : 7;
        const int dx = corner % 2 ? -1 : 1, dy = corner / 2 ? -1 : 1;
        // An ink shadow below and right of each white corner.
        for (int k = 0; k < 5; ++k) {
            full.set(x + dx * k + 1, y + 1, C("ink"));
            full.set(x + dx * k + 1, y + dy + 1, C("ink"));
            full.set(x + 1, y + dy * k + 1, C("ink"));
            full.set(x + dx + 1, y + dy * k + 1, C("ink"));
        }
        for (int k = 0; k < 5; ++k) {
            full.set(x + dx * k, y, C("white"));
            full.set(x + dx * k, y + dy, C("white"));
            full.set(x, y + dy * k, C("white"));
            full.set(x + dx, y + dy * k, C("white"));
        }
    }
    Outline(full, C("ink"));
    Blit(sheet, full, 160, 0);
    return sheet;
}

}  // namespace

void MakeScreens(const ArtBook& book) {
    Emit("data/bmp", "title_tile.bmp", TitleTile());
    Emit("data/bmp", "title.bmp", TitlePicture(book));
    Emit("data/bmp", "menu_start.bmp", MenuChoice("START", kRed));
    Emit("data/bmp", "menu_practice.bmp", MenuChoice("PRACTICE", kBlue));
    Emit("data/bmp", "menu_ranking.bmp", MenuChoice("RANKING", kGreen));
    Emit("data/bmp", "menu_options.bmp", MenuChoice("OPTIONS", kGold));
    Emit("data/bmp", "menu_how_to_play.bmp", MenuChoice("HOW TO PLAY", kViolet));
    Emit("data/bmp", "menu_exit.bmp", MenuChoice("EXIT", kAir));
    Emit("data/bmp", "rank_score.bmp", RankingPage(false));
    Emit("data/bmp", "rank_time.bmp", RankingPage(true));
    Emit("data/bmp", "name_frame.bmp", NameFrame());
    Emit("data/bmp", "gameover.bmp", Banner("GAME OVER", "", kRed));
    Emit("data/bmp", "goal.bmp", Banner("GOAL!", "1000 m REACHED", kGold));
    Emit("data/bmp", "notice_air.bmp", Notice());
    Emit("data/bmp", "warn_air.bmp", LowAirWarning());
    for (int k = 0; k < 10; ++k)
        Emit("data/bmp", "sign" + std::to_string((k + 1) * 100) + ".bmp", CheckpointSign((k + 1) * 100));
    Emit("data/bmp", "panel.bmp", StatusPanel());
    Emit("data/bmp", "shaft.bmp", ShaftStrip());
    Emit("data/bmp", "gauge.bmp", Gauge());
    Emit("data/bmp", "pause.bmp", Pause());
    Emit("data/bmp", "icon.bmp", Icon());
    Emit("web", "touch.bmp", TouchControls());
}
