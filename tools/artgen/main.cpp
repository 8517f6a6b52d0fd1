// artgen SOURCE_DIR RUN_DIR
// artgen --mockups SOURCE_DIR OUT_DIR (whole screens put together, for review)
// artgen --icons SOURCE_DIR OUT_DIR (the desktop's icons, OUT_DIR/NxN/apps/delvo.png)
// artgen --screenshot FRAME.bmp OUT.png (a saved frame as a screenshot)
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

// A picture the generator writes: a slot of a bitmap set, or a file of its own.
struct Picture {
    const char* list;  // "blockbg", "charabg", "player"; "" for a file of its own
    const char* dir;   // its folder in the run folder
    int slot;
    const char* file;
    int minW, minH, maxW, maxH;  // the size it must have
    bool opaque;                 // a third word on the list line: no transparent colour
    const char* what;
};

// The list file and the folder of each set's pictures; the pause picture is
// loaded on its own, straight into its one slot.
Picture FromSlot(const SpriteSlot& s) {
    const char* list = s.set == SpriteSetBlock    ? "blockbg"
                       : s.set == SpriteSetChara  ? "charabg"
                       : s.set == SpriteSetPlayer ? "player"
                                                  : "";
    const char* dir = s.set == SpriteSetPlayer ? "player" : "data/bmp";
    return {list, dir, s.slot, s.file, s.minWidth, s.minHeight, s.maxWidth, s.maxHeight, s.opaque, s.what};
}

// Every sprite slot of the game's table, then the font, the window icon and
// the web page's touch controls.
std::vector<Picture> Pictures() {
    std::vector<Picture> all;
    for (const SpriteSlot& s : SpriteSlots) all.push_back(FromSlot(s));
    all.push_back({"", "data/bmp", 0, "engrave8.bmp", 24, 256, 24, 256, false, "8x8 font"});
    all.push_back({"", "data/bmp", 0, "icon.bmp", 32, 32, 32, 32, false, "window icon"});
    // Outside data/: only the web page uses it, as a PNG beside the page.
    all.push_back({"", "web", 0, "touch.bmp", 192, 32, 192, 32, false, "web page's touch controls"});
    return all;
}

const char* ListHeader(const std::string& list) {
    if (list == "blockbg") return "# Block tiles, by block kind: slot, file in BITMAPSDIR.\n";
    if (list == "charabg")
        return "# Pictures of the screens and overlays: slot, file in BITMAPSDIR.\n"
               "# A third word on a line keeps the picture opaque (no transparent colour).\n";
    return "# The miner's poses: slot, file in PLAYERDIR.\n";
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out.flush());
}

}  // namespace

ButtonLabels buttonLabels = {
    "START",          "Y",  "B", "B/SPACE: DIG", "LEFT/RIGHT: CHOOSE", "B/SPACE: ADD   A/BACKSPACE: DELETE",
    "X/RETURN: DONE", false};

int main(int argc, char** argv) {
    // The desktop build's pictures name its keys instead of the handheld's buttons.
    if (argc > 1 && std::string(argv[1]) == "--keyboard") {
        buttonLabels = {"P",
                        "Q",
                        "SPACE",
                        "SPACE: DIG",
                        "TYPE, OR LEFT/RIGHT: CHOOSE",
                        "SPACE: ADD   BACKSPACE: DELETE",
                        "RETURN: DONE",
                        true};
        --argc;
        ++argv;
    }
    // A saved frame as a PNG screenshot, twice its size: a software centre's picture.
    if (argc == 4 && std::string(argv[1]) == "--screenshot") {
        Image frame;
        if (!ReadFrameBmp(argv[2], frame)) {
            std::fprintf(stderr, "artgen: %s is no frame\n", argv[2]);
            return 1;
        }
        return WriteOpaquePng(argv[3], Scale(frame, 2)) ? 0 : 1;
    }
    const bool mockups = argc == 4 && std::string(argv[1]) == "--mockups";
    const bool icons = argc == 4 && std::string(argv[1]) == "--icons";
    if (argc != 3 && !mockups && !icons) {
        std::fprintf(stderr,
                     "usage: artgen [--keyboard] SOURCE_DIR RUN_DIR\n       artgen [--keyboard] --mockups "
                     "SOURCE_DIR OUT_DIR\n       artgen --icons SOURCE_DIR OUT_DIR\n"
                     "       artgen --screenshot FRAME.bmp OUT.png\n");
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
    // The desktop's icons in each size of the hicolor theme, from the window icon.
    if (icons) {
        int failed = 0;
        for (int size : {16, 32, 48, 64, 128, 256}) {
            const std::string name = std::to_string(size) + "x" + std::to_string(size);
            std::error_code ec;
            std::filesystem::create_directories(run / name / "apps", ec);
            const std::filesystem::path out = run / name / "apps" / "delvo.png";
            if (!WritePng(out.string(), outputs["icon.bmp"].img, size)) {
                std::fprintf(stderr, "artgen: cannot write %s\n", out.string().c_str());
                failed = 1;
            }
        }
        return failed;
    }

    std::error_code ec;
    std::filesystem::create_directories(run / "data" / "bmp", ec);
    std::filesystem::create_directories(run / "player", ec);
    std::filesystem::create_directories(run / "web", ec);

    int failures = 0;
    const std::vector<Picture> pictures = Pictures();
    std::map<std::string, std::string> lists;
    for (const Picture& s : pictures) {
        auto it = outputs.find(s.file);
        if (it == outputs.end()) {
            std::fprintf(stderr, "artgen: nothing drawn for %s (%s)\n", s.file, s.what);
            ++failures;
            continue;
        }
        const std::string dir = s.dir;
        if (it->second.dir != dir) {
            std::fprintf(stderr, "artgen: %s drawn for the wrong folder\n", s.file);
            ++failures;
        }
        if (int n = KeyLookalikes(it->second.img)) {
            std::fprintf(stderr, "artgen: %s has %d pixels that would turn transparent in 16 bits\n", s.file,
                         n);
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
        std::filesystem::path path =
            name == "player" ? run / "player" / "player.txt" : run / "data" / "bmp" / (name + ".txt");
        if (!WriteText(path, text)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", path.string().c_str());
            ++failures;
        }
    }

    // Read everything back: each list line must name a file of the right size.
    for (const Picture& s : pictures) {
        int w = 0, h = 0;
        std::filesystem::path path = run / s.dir / s.file;
        if (!ReadBmpSize(path.string(), w, h)) {
            std::fprintf(stderr, "artgen: %s is missing or unreadable\n", path.string().c_str());
            ++failures;
            continue;
        }
        bool fits = w >= s.minW && w <= s.maxW && h >= s.minH && h <= s.maxH;
        if (!fits) {
            std::fprintf(stderr, "artgen: %s (%s) is %dx%d, expected %dx%d to %dx%d\n", s.file, s.what, w, h,
                         s.minW, s.minH, s.maxW, s.maxH);
            ++failures;
        }
    }
    for (const auto& [file, o] : outputs) {
        bool listed = false;
        for (const Picture& s : pictures) listed = listed || file == s.file;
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
    std::printf("artgen: %zu pictures written to %s\n", pictures.size(), run.string().c_str());
    return 0;
}
