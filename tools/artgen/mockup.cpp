// Mock-ups of whole screens, put together from the finished pictures at the
// positions the game draws them, so the art can be judged in place before
// the game itself draws it. Used by contact_sheet.sh only.
#include "artgen.h"

#include <cstdio>
#include <filesystem>

namespace {

// at() throws if no picture was emitted under that name, so the Make functions have to run before
// any mock-up is drawn. The result refers into the outputs map and is not a copy.
const Image& Pic(const std::string& file) {
    return outputs.at(file).img;
}

// The game's text drawing: 8x8 cells from the font image, magenta left out.
void Print(Image& dst, int x, int y, const std::string& text) {
    const Image& font = Pic("engrave8.bmp");
    for (unsigned char c : text) {
        // Codes outside this range draw nothing. The cells run down the font image, 32 to a
        // column: 'A' is 65, cell 32, so it comes from column 1, row 0, at pixel (8, 0).
        if (c > 32 && c < 128) {
            int cell = c - 33;
            Image g(8, 8);
            CopyRect(g, font, (cell / 32) * 8, (cell % 32) * 8, 8, 8, 0, 0);
            Blit(dst, g, x, y);
        }
        // The pen moves on for a character that was not drawn too, which keeps padded columns of
        // figures aligned.
        x += 8;
    }
}

// The offsets should be zero or negative: a positive one would leave a bare strip at the left or
// top. The callers pass odd negative ones, so the tiling starts off the image, as it does while
// the background scrolls.
void TitleBackground(Image& dst, int ox, int oy) {
    const Image& tile = Pic("title_tile.bmp");
    for (int y = oy; y < 240; y += tile.h)
        for (int x = ox; x < 320; x += tile.w) CopyRect(dst, tile, 0, 0, tile.w, tile.h, x, y);
}

// A field written as text: r b g y colours, c checkpoint, 0-4 hard block
// hits, o air capsule, . empty.
void DrawField(Image& dst, const std::vector<std::string>& rows, int top) {
    // Outside the field everything counts as empty, so blocks at the border join nothing there. A
    // row must hold nine characters, because c is tested against 8 and not against the row's
    // length.
    auto kind = [&](int c, int r) -> char {
        if (r < 0 || r >= int(rows.size()) || c < 0 || c > 8) return '.';
        return rows[r][c];
    };
    // A letter's place in sheets is the index of its picture in files, so the two must keep the
    // same order.
    const char* sheets = "rbgyc";
    const char* files[5] = {"block_red.bmp", "block_blue.bmp", "block_green.bmp", "block_gold.bmp",
                            "block_checkpoint.bmp"};
    // Tile column and row by the left/right and above/below joins.
    const int colOf[4] = {0, 1, 3, 2}, rowOf[4] = {0, 1, 3, 2};
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < 9; ++c) {
            char k = kind(c, r);
            int x = 24 * c, y = top + 24 * r;
            if (k == '.') continue;
            // The digit goes straight into the file name: '3' draws hard3.bmp.
            if (k >= '0' && k <= '4') {
                Blit(dst, Pic(std::string("hard") + k + ".bmp"), x, y);
                continue;
            }
            if (k == 'o') {
                Blit(dst, Pic("capsule.bmp"), x, y);
                continue;
            }
            // By now k has to be one of the five sheet letters, since s is used as an index
            // without a further test.
            int s = int(std::string(sheets).find(k));
            // Bit 1 means the same kind to the right, bit 2 to the left; v does the same for below
            // and above. In a lone pair "rr" the left block has h 1 and takes sheet column 1, the
            // right one has h 2 and takes column 3. A block joined on both sides has 3 and takes
            // column 2.
            int h = (kind(c + 1, r) == k ? 1 : 0) | (kind(c - 1, r) == k ? 2 : 0);
            int v = (kind(c, r + 1) == k ? 1 : 0) | (kind(c, r - 1) == k ? 2 : 0);
            Image tile(24, 24);
            CopyRect(tile, Pic(files[s]), colOf[h] * 24, rowOf[v] * 24, 24, 24, 0, 0);
            Blit(dst, tile, x, y);
        }
}

// Paints from back to front: shaft, blocks, miner, panel, gauge, figures. The nine columns of 24
// pixels end at x 216, where the panel begins.
Image GameScreen(const std::vector<std::string>& rows, int fieldTop, const std::string& pose, int air,
                 const std::string& depth, const std::string& score) {
    Image s(320, 240, Pal("ink"));
    // Eleven strips of 24 pixels from y -12 reach y 252, enough to cover the 240 lines in spite of
    // the half-strip offset.
    for (int k = 0; k < 11; ++k) CopyRect(s, Pic("shaft.bmp"), 0, 0, 216, 24, 0, -12 + 24 * k);
    DrawField(s, rows, fieldTop);
    // The pose picture starts 6 pixels left of column 4, at x 90. Icon skips the same 6 pixels
    // when it cuts out the miner.
    Blit(s, Pic(pose), 4 * 24 - 6, 90);
    CopyRect(s, Pic("panel.bmp"), 0, 0, 104, 240, 216, 0);
    // One pixel of gauge stands for two units of air: 78 gives 39 pixels, 100 the full 50.
    CopyRect(s, Pic("gauge.bmp"), 0, 0, air / 2, 16, 243, 160);
    Print(s, 250, 50, depth);
    Print(s, 240, 110, score);
    char airText[16];
    std::snprintf(airText, sizeof airText, "%3d%%", air);
    Print(s, 250, 164, airText);
    return s;
}

// Scales each channel to about three quarters, 255 becoming 191. The clear colour is changed like
// any other, so this suits a finished screen and not a picture still to be blitted.
void Dim(Image& s) {
    for (auto& p : s.px) {
        p.r = uint8_t(p.r * 191 / 255);
        p.g = uint8_t(p.g * 191 / 255);
        p.b = uint8_t(p.b * 191 / 255);
    }
}

}  // namespace

// Returns the program's exit code: 0, or 1 at the first picture that cannot be written. The
// screens are gathered in a map first, so they are written in order of name, 0_font before
// 1_title.
int WriteMockups(const std::string& dir) {
    std::filesystem::create_directories(dir);
    std::map<std::string, Image> shots;

    Image title(320, 240);
    TitleBackground(title, -11, -7);
    Blit(title, Pic("title.bmp"), 0, 0);
    // Listed from the top row down. If ChoiceCount grew without a new name here, the last entries
    // would be null.
    const char* choices[ChoiceCount] = {"menu_start.bmp",   "menu_practice.bmp",    "menu_ranking.bmp",
                                        "menu_options.bmp", "menu_how_to_play.bmp", "menu_exit.bmp"};
    for (int choice = 0; choice < ChoiceCount; ++choice)
        Blit(title, Pic(choices[choice]), TitleChoiceX - (choice == 0 ? 6 : 0),
             TitleFirstChoiceY + TitleChoiceSpacing * choice);
    shots["1_title"] = title;

    // Ten rows of 24 pixels fill the screen's height. Column 4 stays open down to row 4 to make
    // room for the miner, with a block under him in row 5, at y 120.
    const std::vector<std::string> field = {
        "rrbb.ggyy", "rbbb.gyyy", "ryy...o.b", "gyy....bb", "gg3....rb",
        "bbg.y.grr", "brgyyggrb", "bbr0yrrgg", "yrrbbbogg", "ybrrgg2yy",
    };
    shots["2_game"] = GameScreen(field, 0, "right_dig2.bmp", 78, " 137 m.", " 12340");

    const std::vector<std::string> checkpoint = {
        "gg.......", "gyy...rrb", "byo....rb", "bbgg..grr", "ccccccccc",
        "ccccccccc", "ccccccccc", "ccccccccc", "ccccccccc", "rbbgyyrgg",
    };
    Image cp = GameScreen(checkpoint, 24, "down_dig1.bmp", 22, "  99 m.", "  3410");
    // With the field 24 pixels down, the first checkpoint row is row 4 at y 120; the sign starts 4
    // pixels above it.
    Blit(cp, Pic("sign100.bmp"), 33, 24 + 24 * 4 - 4);
    Blit(cp, Pic("warn_air.bmp"), 33, 25);
    Blit(cp, Pic("notice_air.bmp"), 58, 160);
    Print(cp, 0, 0, " 100m Passing 01'23'45");
    shots["3_checkpoint"] = cp;

    Image over = GameScreen(field, 0, "lost2.bmp", 0, " 412 m.", " 45670");
    Blit(over, Pic("gameover.bmp"), 31, 70);
    shots["4_gameover"] = over;

    Image goal = GameScreen(checkpoint, 24, "down_stand.bmp", 64, "1000 m.", "123450");
    Blit(goal, Pic("goal.bmp"), 31, 70);
    shots["5_goal"] = goal;

    Image pause = GameScreen(field, 0, "left_walk2.bmp", 55, " 137 m.", " 12340");
    // Dimming comes before the pause picture, which therefore keeps its full brightness.
    Dim(pause);
    Blit(pause, Pic("pause.bmp"), 85, 99);
    shots["6_pause"] = pause;

    Image rank(320, 240);
    TitleBackground(rank, -20, -3);
    Blit(rank, Pic("rank_score.bmp"), 0, 0);
    Print(rank, 65, 60, "NAME DEPTH   SCORE");
    const char* names[10] = {"AKI", "BOB", "CYD", "DEE", "EVE", "FAY", "GUS", "HAL", "IVY", "N.R"};
    for (int i = 0; i < 10; ++i) {
        char line[64];
        // The 0 after %6d is a literal last digit: 99999 is shown as 999990.
        std::snprintf(line, sizeof line, " %3s %4d  %6d0", names[i], 1000 - 90 * i, 99999 - 9000 * i);
        Print(rank, 65, 75 + 12 * i, line);
    }
    shots["7_rank_score"] = rank;

    Image trank(320, 240);
    TitleBackground(trank, -5, -9);
    Blit(trank, Pic("rank_time.bmp"), 0, 0);
    Print(trank, 65, 60, "NAME   SCORE   TIME");
    for (int i = 0; i < 10; ++i) {
        char line[64];
        // Times count hundredths of a second, 6000 to the minute: the second entry, 67919, prints
        // as 11'19'19.
        int t = 60000 + 7919 * i;
        std::snprintf(line, sizeof line, " %3s %6d0 %02d'%02d'%02d", names[i], 99999 - 9000 * i, t / 6000,
                      (t / 100) % 60, t % 100);
        Print(trank, 65, 75 + 12 * i, line);
    }
    shots["8_rank_time"] = trank;

    Image entry(320, 240);
    TitleBackground(entry, -17, -13);
    Print(entry, 35, 87, " AB_  412   45670  --'--'--");
    Print(entry, 35, 75, "NAME DEPTH   SCORE  TIME");
    // Index of the selected character. The string starts at 155 - 96 = 59, which puts character
    // 12, the 'C', at x 155 inside the frame's marker.
    const int cursor = 12;
    Print(entry, 155 - 8 * cursor, 152, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz .");
    // The frame has to come last: its opaque bar hides the letters that run beyond the window.
    Blit(entry, Pic("name_frame.bmp"), 0, 0);
    shots["9_name_entry"] = entry;

    Image font(320, 240, Pal("night2"));
    // Three lines, starting at codes 32, 64 and 96; the last stops at 126 and so is one character
    // shorter.
    for (int c = 32, i = 0; c < 127; c += 32, ++i) {
        std::string line;
        for (int k = c; k < c + 32 && k < 127; ++k) line += char(k);
        Print(font, 16, 16 + 16 * i, line);
    }
    Print(font, 16, 96, "Stage 300m Passing 02'41'07");
    Print(font, 16, 112, "The quick brown fox jumps over");
    Print(font, 16, 124, "the lazy dog. 0O 1l I| 5S 8B");
    shots["0_font"] = font;

    for (auto& [name, img] : shots)
        if (!WriteBmp(dir + "/" + name + ".bmp", img)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", name.c_str());
            return 1;
        }
    return 0;
}
