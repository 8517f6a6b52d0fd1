// artgen SOURCE_DIR RUN_DIR
// artgen --mockups SOURCE_DIR OUT_DIR (whole screens put together, for review)
// Draws all of Delvo's pictures from the text sources in SOURCE_DIR and
// writes them, with the list files that name them, into the run folder.
// It then reads every file back and checks it against the table of slots the
// game draws, so a picture of the wrong size fails the build, not the game.
#include "artgen.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

std::map<std::string, Output> outputs;

void Emit(const std::string& dir, const std::string& file, const Image& img) {
    outputs[file] = Output{dir, file, img};
}

namespace {

struct Slot {
    const char* list;  // "blockbg", "charabg", "player"; "" for a file of its own
    int slot;
    const char* file;
    int w, h;  // the size the drawing code expects; 0 = any, up to the limit below
    int maxW, maxH;
    bool opaque;  // a third word on the list line: no transparent colour
    const char* what;
};

#define P(slot, file, what) {"player", slot, file, 36, 36, 36, 36, false, what}

const Slot kSlots[] = {
    {"blockbg", 0, "block_red.bmp", 96, 96, 96, 96, false, "colour 0 join tiles"},
    {"blockbg", 1, "block_blue.bmp", 96, 96, 96, 96, false, "colour 1 join tiles"},
    {"blockbg", 2, "block_green.bmp", 96, 96, 96, 96, false, "colour 2 join tiles"},
    {"blockbg", 3, "block_gold.bmp", 96, 96, 96, 96, false, "colour 3 join tiles"},
    {"blockbg", 4, "block_checkpoint.bmp", 96, 96, 96, 96, false, "checkpoint join tiles"},
    {"blockbg", 5, "hard0.bmp", 24, 24, 24, 24, false, "hard block, whole"},
    {"blockbg", 6, "hard1.bmp", 24, 24, 24, 24, false, "hard block, 1 hit"},
    {"blockbg", 7, "hard2.bmp", 24, 24, 24, 24, false, "hard block, 2 hits"},
    {"blockbg", 8, "hard3.bmp", 24, 24, 24, 24, false, "hard block, 3 hits"},
    {"blockbg", 9, "hard4.bmp", 24, 24, 24, 24, false, "hard block, 4 hits"},
    {"blockbg", 20, "capsule.bmp", 24, 24, 24, 24, false, "air capsule"},

    {"charabg", 50, "title.bmp", 320, 240, 320, 240, false, "title picture"},
    {"charabg", 51, "rank_score.bmp", 320, 240, 320, 240, false, "score ranking page"},
    {"charabg", 52, "title_tile.bmp", 32, 32, 32, 32, true, "title background tile"},
    {"charabg", 53, "name_frame.bmp", 320, 240, 320, 240, false, "name entry frame"},
    {"charabg", 54, "rank_time.bmp", 320, 240, 320, 240, false, "time ranking page"},
    {"charabg", 60, "menu_start.bmp", 0, 0, 220, 18, false, "menu: start"},
    {"charabg", 61, "menu_ranking.bmp", 0, 0, 220, 18, false, "menu: rankings"},
    {"charabg", 62, "menu_exit.bmp", 0, 0, 220, 18, false, "menu: leave"},
    {"charabg", 70, "gameover.bmp", 0, 0, 154, 120, false, "game-over banner"},
    {"charabg", 72, "goal.bmp", 0, 0, 154, 120, false, "goal banner"},
    {"charabg", 100, "panel.bmp", 104, 240, 104, 240, true, "status panel"},
    {"charabg", 102, "shaft.bmp", 216, 24, 216, 24, true, "shaft wall strip"},
    {"charabg", 103, "gauge.bmp", 50, 16, 50, 16, true, "air gauge bar"},
    {"charabg", 104, "vanish0.bmp", 24, 24, 24, 24, false, "vanish, first frame"},
    {"charabg", 105, "vanish1.bmp", 24, 24, 24, 24, false, "vanish / burst"},
    {"charabg", 106, "vanish2.bmp", 24, 24, 24, 24, false, "vanish / burst"},
    {"charabg", 107, "vanish3.bmp", 24, 24, 24, 24, false, "vanish / burst"},
    {"charabg", 108, "vanish4.bmp", 24, 24, 24, 24, false, "vanish / burst"},
    {"charabg", 109, "vanish5.bmp", 24, 24, 24, 24, false, "vanish, last frame"},
    {"charabg", 110, "notice_air.bmp", 0, 0, 158, 80, false, "20 air lost notice"},
    {"charabg", 111, "warn_air.bmp", 0, 0, 183, 60, false, "low-air warning"},
    {"charabg", 120, "sign100.bmp", 150, 0, 150, 28, false, "checkpoint sign 100 m"},
    {"charabg", 121, "sign200.bmp", 150, 0, 150, 28, false, "checkpoint sign 200 m"},
    {"charabg", 122, "sign300.bmp", 150, 0, 150, 28, false, "checkpoint sign 300 m"},
    {"charabg", 123, "sign400.bmp", 150, 0, 150, 28, false, "checkpoint sign 400 m"},
    {"charabg", 124, "sign500.bmp", 150, 0, 150, 28, false, "checkpoint sign 500 m"},
    {"charabg", 125, "sign600.bmp", 150, 0, 150, 28, false, "checkpoint sign 600 m"},
    {"charabg", 126, "sign700.bmp", 150, 0, 150, 28, false, "checkpoint sign 700 m"},
    {"charabg", 127, "sign800.bmp", 150, 0, 150, 28, false, "checkpoint sign 800 m"},
    {"charabg", 128, "sign900.bmp", 150, 0, 150, 28, false, "checkpoint sign 900 m"},
    {"charabg", 129, "sign1000.bmp", 150, 0, 150, 28, false, "checkpoint sign 1000 m"},

    P(10, "down_stand.bmp", "facing down"),
    P(11, "down_dig1.bmp", "digging down, wind-up"),
    P(12, "down_dig2.bmp", "digging down, strike"),
    P(15, "down_walk1.bmp", "walking, facing down"),
    P(16, "down_walk2.bmp", "walking, facing down"),
    P(17, "down_walk3.bmp", "walking, facing down"),
    P(18, "down_walk4.bmp", "walking, facing down"),
    P(20, "up_stand.bmp", "facing up"),
    P(21, "up_dig1.bmp", "digging up, wind-up"),
    P(22, "up_dig2.bmp", "digging up, strike"),
    P(25, "up_walk1.bmp", "walking, facing up"),
    P(26, "up_walk2.bmp", "walking, facing up"),
    P(27, "up_walk3.bmp", "walking, facing up"),
    P(28, "up_walk4.bmp", "walking, facing up"),
    P(30, "right_stand.bmp", "facing right"),
    P(31, "right_dig1.bmp", "digging right, wind-up"),
    P(32, "right_dig2.bmp", "digging right, strike"),
    P(33, "right_stun_back.bmp", "facing right, bumped from behind"),
    P(34, "right_stun_front.bmp", "facing right, bumped in front"),
    P(35, "right_walk1.bmp", "walking right"),
    P(36, "right_walk2.bmp", "walking right"),
    P(37, "right_walk3.bmp", "walking right"),
    P(38, "right_walk4.bmp", "walking right"),
    P(40, "left_stand.bmp", "facing left"),
    P(41, "left_dig1.bmp", "digging left, wind-up"),
    P(42, "left_dig2.bmp", "digging left, strike"),
    P(43, "left_stun_back.bmp", "facing left, bumped from behind"),
    P(44, "left_stun_front.bmp", "facing left, bumped in front"),
    P(45, "left_walk1.bmp", "walking left"),
    P(46, "left_walk2.bmp", "walking left"),
    P(47, "left_walk3.bmp", "walking left"),
    P(48, "left_walk4.bmp", "walking left"),
    P(100, "lost1.bmp", "lost, first pose"),
    P(101, "lost2.bmp", "lost, second pose"),
    P(110, "fall1.bmp", "falling"),
    P(111, "fall2.bmp", "falling"),

    {"", 0, "pause.bmp", 150, 42, 150, 42, false, "pause picture"},
    {"", 0, "engrave8.bmp", 24, 256, 24, 256, false, "8x8 font"},
    {"", 0, "icon.bmp", 32, 32, 32, 32, false, "window icon"},
};

#undef P

const char* ListHeader(const std::string& list) {
    if (list == "blockbg") return "# Block tiles, by block kind: slot, file in BITMAPSDIR.\n";
    if (list == "charabg") return "# Pictures of the screens and overlays: slot, file in BITMAPSDIR.\n"
                                  "# A third word on a line keeps the picture opaque (no transparent colour).\n";
    return "# The miner's poses: slot, file in PLAYERDIR.\n";
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out.flush());
}

}  // namespace

ButtonLabels buttonLabels = {"START", "Y", "B", "B/SPACE: DIG", "LEFT/RIGHT: CHOOSE",
                             "B/SPACE: ADD   A/BACKSPACE: DELETE", "X/RETURN: DONE", false};

int main(int argc, char** argv) {
    // The desktop build's pictures name its keys instead of the handheld's buttons.
    if (argc > 1 && std::string(argv[1]) == "--keyboard") {
        buttonLabels = {"P", "Q", "SPACE", "SPACE: DIG", "TYPE, OR LEFT/RIGHT: CHOOSE",
                        "SPACE: ADD   BACKSPACE: DELETE", "RETURN: DONE", true};
        --argc;
        ++argv;
    }
    const bool mockups = argc == 4 && std::string(argv[1]) == "--mockups";
    if (argc != 3 && !mockups) {
        std::fprintf(stderr,
                     "usage: artgen [--keyboard] SOURCE_DIR RUN_DIR\n       artgen [--keyboard] --mockups SOURCE_DIR OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path src = argv[argc - 2], run = argv[argc - 1];
    LoadPalette((src / "palette.txt").string());
    LoadFont((src / "font.txt").string());
    // The desktop's letters that reach below the line, so that a g is no 9.
    if (buttonLabels.keyboard) LoadFont((src / "font_desktop.txt").string(), true);
    ArtBook book;
    LoadArt((src / "miner.txt").string(), book);
    LoadArt((src / "lettering.txt").string(), book);

    MakeBlocks();
    MakePlayer(book);
    MakeScreens(book);
    MakeFontImage();
    if (mockups) return WriteMockups(run.string());

    std::error_code ec;
    std::filesystem::create_directories(run / "data" / "bmp", ec);
    std::filesystem::create_directories(run / "player", ec);

    int failures = 0;
    std::map<std::string, std::string> lists;
    for (const Slot& s : kSlots) {
        auto it = outputs.find(s.file);
        if (it == outputs.end()) {
            std::fprintf(stderr, "artgen: nothing drawn for %s (%s)\n", s.file, s.what);
            ++failures;
            continue;
        }
        std::string dir = std::string(s.list) == "player" ? "player" : "data/bmp";
        if (it->second.dir != dir) {
            std::fprintf(stderr, "artgen: %s drawn for the wrong folder\n", s.file);
            ++failures;
        }
        if (int n = KeyLookalikes(it->second.img)) {
            std::fprintf(stderr, "artgen: %s has %d pixels that would turn transparent in 16 bits\n", s.file, n);
            ++failures;
        }
        std::filesystem::path out = run / dir / s.file;
        if (!WriteBmp(out.string(), it->second.img)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", out.string().c_str());
            ++failures;
            continue;
        }
        if (*s.list) {
            std::string& text = lists[s.list];
            if (text.empty()) text = ListHeader(s.list);
            text += std::to_string(s.slot) + " " + s.file + (s.opaque ? " opaque" : "") + "\n";
        }
    }
    lists["otherbg"] = "# Spare bitmap set: the game draws nothing from it, so it stays empty.\n";
    for (const auto& [name, text] : lists) {
        std::filesystem::path path = name == "player" ? run / "player" / "player.txt" : run / "data" / "bmp" / (name + ".txt");
        if (!WriteText(path, text)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", path.string().c_str());
            ++failures;
        }
    }

    // Read everything back: each list line must name a file of the right size.
    for (const Slot& s : kSlots) {
        std::string dir = std::string(s.list) == "player" ? "player" : "data/bmp";
        int w = 0, h = 0;
        std::filesystem::path path = run / dir / s.file;
        if (!ReadBmpSize(path.string(), w, h)) {
            std::fprintf(stderr, "artgen: %s is missing or unreadable\n", path.string().c_str());
            ++failures;
            continue;
        }
        bool fits = (s.w ? w == s.w : w > 0 && w <= s.maxW) && (s.h ? h == s.h : h > 0 && h <= s.maxH);
        if (!fits) {
            std::fprintf(stderr, "artgen: %s (%s) is %dx%d, expected %dx%d (limit %dx%d)\n", s.file, s.what, w, h, s.w,
                         s.h, s.maxW, s.maxH);
            ++failures;
        }
    }
    for (const auto& [file, o] : outputs) {
        bool listed = false;
        for (const Slot& s : kSlots) listed = listed || file == s.file;
        if (!listed) {
            std::fprintf(stderr, "artgen: %s is drawn but in no slot\n", file.c_str());
            ++failures;
        }
    }
    // The font: every code from 33 to 126 needs ink in its cell.
    if (auto f = outputs.find("engrave8.bmp"); f != outputs.end())
        for (int code = 33; code <= 126; ++code) {
            int cell = code - 33, cx = (cell / 32) * 8, cy = (cell % 32) * 8;
            bool ink = false;
            for (int y = cy; y < cy + 8; ++y)
                for (int x = cx; x < cx + 8; ++x) ink = ink || f->second.img.solid(x, y);
            if (!ink) {
                std::fprintf(stderr, "artgen: the font has a blank glyph for code %d\n", code);
                ++failures;
            }
        }
    if (failures) return 1;
    std::printf("artgen: %zu pictures written to %s\n", sizeof kSlots / sizeof kSlots[0], run.string().c_str());
    return 0;
}
