/*
 * Reads the text sources of the artwork (palette, pixel art and font) into memory and draws shaded
 * text from them. The palette has to be loaded before the art, because art letters turn into
 * colours as they are read, and both palette and font before text is drawn. Colours and glyphs sit
 * in two globals that the loaders fill and the drawing code reads, while pictures go into the
 * caller's ArtBook. A bad source ends the program with a message, so a loader either returns true
 * or does not return.
 */
#include "artgen.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

Palette palette;
FontShapes fontShapes;

// Never returns, so the code after a failed check can rely on it: Pal, for one, dereferences its
// iterator without an else.
[[noreturn]] static void Fail(const std::string& what) {
    std::fprintf(stderr, "artgen: %s\n", what.c_str());
    std::exit(1);
}

Rgb Pal(const std::string& name) {
    auto it = palette.byName.find(name);
    if (it == palette.byName.end()) Fail("no colour named " + name + " in the palette");
    return it->second;
}

std::vector<Rgb> Ramp(const std::vector<std::string>& names) {
    std::vector<Rgb> out;
    for (const auto& n : names) out.push_back(Pal(n));
    return out;
}

// Trailing blanks and carriage returns are cut so that a line can be compared with "end" exactly.
// Leading blanks stay, since in a row of art they are transparent columns. Lines are appended, and
// false means only that the file did not open.
static bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        lines.push_back(line);
    }
    return true;
}

bool LoadPalette(const std::string& path) {
    std::vector<std::string> lines;
    if (!ReadLines(path, lines)) Fail("cannot read " + path);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& l = lines[n];
        if (l.empty() || l[0] == '#') continue;
        std::istringstream s(l);
        std::string letter, name;
        int r, g, b;
        // The values are read as int and checked before they are narrowed: 256 stored straight
        // into a uint8_t would become 0.
        if (!(s >> letter >> name >> r >> g >> b) || letter.size() != 1 || r < 0 || r > 255 || g < 0 ||
            g > 255 || b < 0 || b > 255)
            Fail(path + ":" + std::to_string(n + 1) + ": expected a letter, a name and three values 0..255");
        Rgb c{uint8_t(r), uint8_t(g), uint8_t(b)};
        if (c == kClear) Fail(path + ": magenta is kept for transparent pixels");
        // Anything this close to magenta would turn transparent once the game
        // reduces it to 16-bit colour.
        if ((r >> 3) == 31 && (g >> 2) == 0 && (b >> 3) == 31)
            Fail(path + ": " + name + " is too close to magenta");
        // Letter and name must both be new, but two entries may share one colour.
        if (palette.byLetter.count(letter[0]) || palette.byName.count(name))
            Fail(path + ":" + std::to_string(n + 1) + ": letter or name used twice");
        palette.byLetter[letter[0]] = c;
        palette.byName[name] = c;
    }
    return true;
}

// The longest row sets the width. Rows arrive with their trailing blanks cut, so a shorter one
// simply leaves its right end unset, just as '.' and ' ' do.
static Image RowsToImage(const std::vector<std::string>& rows, const std::string& where) {
    int w = 0;
    for (const auto& r : rows) w = std::max<int>(w, int(r.size()));
    Image img(w, int(rows.size()));
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < int(rows[y].size()); ++x) {
            char ch = rows[y][x];
            if (ch == '.' || ch == ' ') continue;
            auto it = palette.byLetter.find(ch);
            if (it == palette.byLetter.end())
                Fail(where + ": letter '" + std::string(1, ch) + "' is not in the palette");
            img.set(x, y, it->second);
        }
    return img;
}

const Image& Art(const ArtBook& book, const std::string& name) {
    auto it = book.parts.find(name);
    if (it == book.parts.end()) Fail("no pixel art named " + name);
    return it->second;
}

// part NAME / rows / end: a piece of pixel art.
// frame NAME W H / lines "PIECE dx dy [mirror]" / optional "outline LETTER" / end:
// a picture put together from earlier pieces, outlined at the end.
bool LoadArt(const std::string& path, ArtBook& book) {
    std::vector<std::string> lines;
    if (!ReadLines(path, lines)) Fail("cannot read " + path);
    for (size_t n = 0; n < lines.size(); ++n) {
        // Kept from the header line, because n moves on through the body and later messages should
        // still point at the start.
        std::string where = path + ":" + std::to_string(n + 1);
        std::istringstream s(lines[n]);
        std::string word, name;
        if (!(s >> word) || word[0] == '#') continue;
        if (!(s >> name)) Fail(where + ": a name is needed");
        // Parts and frames share one set of names, across all files loaded into the same book.
        if (book.parts.count(name)) Fail(where + ": " + name + " defined twice");
        if (word == "part") {
            std::vector<std::string> rows;
            // Moves the outer n as well and stops on "end", which the outer loop then steps over.
            // Nothing is skipped inside a part: an empty line is an empty row, and '#' is looked
            // up as a palette letter.
            for (++n; n < lines.size() && lines[n] != "end"; ++n) rows.push_back(lines[n]);
            if (n == lines.size()) Fail(where + ": part without end");
            book.parts[name] = RowsToImage(rows, where);
        } else if (word == "frame") {
            int w = 0, h = 0;
            if (!(s >> w >> h) || w <= 0 || h <= 0) Fail(where + ": frame needs a size");
            Image img(w, h);
            for (++n; n < lines.size() && lines[n] != "end"; ++n) {
                std::istringstream t(lines[n]);
                std::string piece, flag;
                int dx, dy;
                if (!(t >> piece) || piece[0] == '#') continue;
                if (piece == "outline") {
                    std::string letter;
                    t >> letter;
                    if (letter.size() != 1 || !palette.byLetter.count(letter[0]))
                        Fail(path + ":" + std::to_string(n + 1) + ": outline needs a palette letter");
                    // Works on the picture as it stands here, so pieces listed further down are
                    // not part of what gets outlined.
                    Outline(img, palette.byLetter[letter[0]]);
                    continue;
                }
                if (!(t >> dx >> dy)) Fail(path + ":" + std::to_string(n + 1) + ": expected PIECE dx dy");
                const Image& src = Art(book, piece);
                // A missing flag, or any word other than "mirror", places the piece as it is.
                Blit(img, (t >> flag && flag == "mirror") ? Mirror(src) : src, dx, dy);
            }
            if (n == lines.size()) Fail(where + ": frame without end");
            // Stored only once complete, so a frame can use earlier parts and frames but not
            // itself.
            book.parts[name] = img;
        } else {
            Fail(where + ": expected part or frame");
        }
    }
    return true;
}

// With replace set, a glyph already present is overwritten instead of refused. The check at the
// end looks at the shared table, not at this file alone, so a file of a few replacements passes
// once a full font has been loaded.
bool LoadFont(const std::string& path, bool replace) {
    std::vector<std::string> lines;
    if (!ReadLines(path, lines)) Fail("cannot read " + path);
    auto isRow = [](const std::string& row) {
        return row.size() == 6 && row.find_first_not_of(".X") == std::string::npos;
    };
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& l = lines[n];
        // Whatever is not a "= c" header is passed over, so notes may stand between glyphs.
        if (l.size() < 3 || l[0] != '=' || l[1] != ' ') continue;
        std::string name = l.substr(2);
        // The cast keeps bytes above 127 from turning negative. A longer name gives -1, which the
        // range check refuses.
        int code = name == "DEL" ? 127 : (name.size() == 1 ? (unsigned char)name[0] : -1);
        if (code < 33 || code > 127) Fail(path + ":" + std::to_string(n + 1) + ": not a printable character");
        if (fontShapes.has[code] && !replace)
            Fail(path + ":" + std::to_string(n + 1) + ": glyph given twice");
        if (n + 7 >= lines.size()) Fail(path + ": glyph cut short");
        // Seven rows, and an eighth for a descender.
        const int rows = n + 8 < lines.size() && isRow(lines[n + 8]) ? 8 : 7;
        // All eight rows are written even for a seven-row glyph, so that one replacing a glyph
        // with a descender clears the old eighth row.
        for (int y = 0; y < 8; ++y) {
            uint8_t bits = 0;
            if (y < rows) {
                const std::string& row = lines[n + 1 + y];
                if (row.size() != 6)
                    Fail(path + ":" + std::to_string(n + 2 + y) + ": a glyph row has six pixels");
                // The leftmost pixel is bit 5: ".X...X" gives 0x10 | 0x01 = 0x11. FontInk tests
                // with the same mask, so the two must change together.
                for (int x = 0; x < 6; ++x)
                    if (row[x] == 'X') bits |= uint8_t(0x20 >> x);
            }
            fontShapes.rows[code][y] = bits;
        }
        fontShapes.has[code] = true;
        // Leaves n on the glyph's last row; the loop's own step goes on to the next line.
        n += rows;
    }
    for (int c = 33; c <= 127; ++c)
        if (!fontShapes.has[c]) Fail(path + ": no glyph for code " + std::to_string(c));
    return true;
}

// Anything out of range counts as no ink, so callers may pass any byte of a text. A space has no
// glyph and just leaves its cell empty.
bool FontInk(int code, int x, int y) {
    if (code < 0 || code > 127 || !fontShapes.has[code] || x < 0 || x > 5 || y < 0 || y > 7) return false;
    return fontShapes.rows[code][y] & (0x20 >> x);
}

// Each character takes a cell of 8 pixels, gap included: two characters at scale 2 are 32 wide.
int TextWidth(const std::string& text, int scale) {
    return int(text.size()) * 8 * scale;
}

void DrawText(Image& img, int x, int y, const std::string& text, const TextStyle& st) {
    const int s = st.scale;
    // One pixel of margin all round for the outline, plus s to the right and below for the shadow.
    // At scale 1 the ink fills rows 1 to 8, the shadow reaches row 9 and row 10 stays free. The
    // final Blit takes the margin off again with x - 1 and y - 1.
    Image layer(TextWidth(text, s) + 2 * s + 2, 9 * s + 2);
    Image ink(layer.w, layer.h);
    const Rgb mark{0, 0, 0};
    for (size_t i = 0; i < text.size(); ++i)
        for (int gy = 0; gy < 8; ++gy)
            for (int gx = 0; gx < 6; ++gx)
                if (FontInk((unsigned char)text[i], gx, gy))
                    FillRect(ink, 1 + int(i) * 8 * s + gx * s, 1 + gy * s, s, s, mark);
    // Shadow, outline and letters are laid down in this order, each covering the one before.
    // kClear switches a step off.
    if (st.shadow != kClear)
        for (int j = 0; j < ink.h; ++j)
            for (int i = 0; i < ink.w; ++i)
                if (ink.solid(i, j)) layer.set(i + s, j + s, st.shadow);
    if (st.outline != kClear) {
        // Outlined on a copy, because ink must keep the bare letters for the fill below. If the
        // outline colour equals the mark, letter pixels are copied too, and the fill then covers
        // them.
        Image rim = ink;
        Outline(rim, st.outline);
        for (int j = 0; j < rim.h; ++j)
            for (int i = 0; i < rim.w; ++i)
                if (rim.get(i, j) == st.outline) layer.set(i, j, st.outline);
    }
    // The ramp is spread over the seven normal rows. With seven colours at scale 1, row j = 3
    // takes entry 2; the descender at j = 8 would give 7 and is held at the last entry, 6.
    const int top = 1, height = 7 * s;
    for (int j = 0; j < ink.h; ++j)
        for (int i = 0; i < ink.w; ++i)
            if (ink.solid(i, j)) {
                int k = st.ramp.empty() ? 0
                                        : std::min<int>(int(st.ramp.size()) - 1,
                                                        (j - top) * int(st.ramp.size()) / height);
                layer.set(i, j, st.ramp.empty() ? Pal("white") : st.ramp[std::max(0, k)]);
            }
    Blit(img, layer, x - 1, y - 1);
}

void DrawTextCentered(Image& img, int cx, int y, const std::string& text, const TextStyle& st) {
    // Centre on the ink, not the cell: a glyph's ink is 6 of its 8 pixels.
    int w = TextWidth(text, st.scale) - 2 * st.scale;
    DrawText(img, cx - w / 2, y, text, st);
}

// Seven entries for seven glyph rows, so each row gets exactly one and the repeated names make the
// bands.
TextStyle PlainText() {
    TextStyle st;
    st.ramp = Ramp({"white", "white", "stone5", "stone5", "stone4", "stone4", "stone4"});
    st.shadow = Pal("ink");
    return st;
}

// The names run from the top of the letters to the bottom; each of them, and "ink", must be in the
// palette.
TextStyle RampText(const std::vector<std::string>& names, int scale, bool outlined) {
    TextStyle st;
    st.scale = scale;
    st.ramp = Ramp(names);
    st.shadow = Pal("ink");
    if (outlined) st.outline = Pal("ink");
    return st;
}
