#pragma once
// Delvo's art generator: draws every sprite, tile, picture and the font from
// the text sources beside it and writes them as BMP files for the game.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The game's sprite slots and the sizes its drawing depends on.
#include "assets/slots.h"

struct Rgb {
    uint8_t r = 255, g = 0, b = 255;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// The colour the game treats as transparent.
extern const Rgb kClear;

// A picture in true colour; starts out fully transparent.
struct Image {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    Image() = default;
    Image(int width, int height, Rgb fill = kClear);
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Rgb get(int x, int y) const { return inside(x, y) ? px[y * w + x] : kClear; }
    bool solid(int x, int y) const { return get(x, y) != kClear; }
    void set(int x, int y, Rgb c) {
        if (inside(x, y)) px[y * w + x] = c;
    }
};

// ---- drawing (image.cpp) ----
void FillRect(Image& img, int x, int y, int w, int h, Rgb c);
void FrameRect(Image& img, int x, int y, int w, int h, Rgb c);
void HLine(Image& img, int x0, int x1, int y, Rgb c);
void VLine(Image& img, int x, int y0, int y1, Rgb c);
void Line(Image& img, int x0, int y0, int x1, int y1, Rgb c);
void FillCircle(Image& img, int cx, int cy, int r, Rgb c);
void FillEllipse(Image& img, double cx, double cy, double rx, double ry, Rgb c);
// Copies the non-transparent pixels of src with its corner at (x, y).
void Blit(Image& dst, const Image& src, int x, int y);
// Copies a rectangle of src to (x, y), transparent pixels included.
void CopyRect(Image& dst, const Image& src, int sx, int sy, int w, int h, int x, int y);
Image Mirror(const Image& src);
Image Scale(const Image& src, int factor);
// Gives every transparent pixel next to a solid one (four neighbours) colour c.
void Outline(Image& img, Rgb c);
// Same, including the diagonal neighbours: a rounder, heavier edge.
void OutlineFull(Image& img, Rgb c);
// A rounded panel: dark rim, bevelled edge and a flat face.
void Panel(Image& img, int x, int y, int w, int h, Rgb rim, Rgb light, Rgb dark, Rgb face);
// A recessed well (for figures): darker inside, lit from below.
void Well(Image& img, int x, int y, int w, int h, Rgb rim, Rgb face, Rgb lip);

// ---- files (image.cpp) ----
// Writes a 16-bit 5-6-5 (BI_BITFIELDS) bottom-up BMP; false on failure.
bool WriteBmp(const std::string& path, const Image& img);
// A colour in 5-6-5: the low bits dropped, as the 16-bit screen shows it.
uint16_t To565(Rgb c);
// Pixels that are not transparent but would read as the colour key in 5-6-5.
int KeyLookalikes(const Image& img);
// Reads the size back from a BMP header; false when unreadable.
bool ReadBmpSize(const std::string& path, int& w, int& h);

// ---- PNG (png.cpp) ----
// A square RGBA PNG of img at size x size, nearest pixel, transparent where
// img is; false on failure.
bool WritePng(const std::string& path, const Image& img, int size);
// An opaque PNG of img as it is.
bool WriteOpaquePng(const std::string& path, const Image& img);
// Reads a 24- or 32-bit BMP (a presented frame saved by SDL); false when it is not one.
bool ReadFrameBmp(const std::string& path, Image& img);

// ---- sources (sources.cpp) ----
struct Palette {
    std::map<std::string, Rgb> byName;
    std::map<char, Rgb> byLetter;
};
extern Palette palette;
// Looks up a palette colour by name; an unknown name stops the generator.
Rgb Pal(const std::string& name);
// Loads the palette file; false with a message on failure.
bool LoadPalette(const std::string& path);

// Named pixel-art pieces ("part") and frames built from them ("frame").
struct ArtBook {
    std::map<std::string, Image> parts;
};
// Loads a pixel-art text file into book (parts and frames alike).
bool LoadArt(const std::string& path, ArtBook& book);
// A part or frame by name; an unknown name stops the generator.
const Image& Art(const ArtBook& book, const std::string& name);

// The hand-made 8x8 font: 6x7 shapes per code, shadow added when drawn.
struct FontShapes {
    bool has[128] = {};
    uint8_t rows[128][8] = {};  // bit 5 is the leftmost pixel; row 7 only below the line
};
extern FontShapes fontShapes;
// Reads glyphs of seven rows (an eighth for a letter that reaches below the
// line); with replace, the file's glyphs take the place of ones already read.
bool LoadFont(const std::string& path, bool replace = false);
bool FontInk(int code, int x, int y);

// How baked-in text is drawn.
struct TextStyle {
    int scale = 1;
    std::vector<Rgb> ramp;  // fill colours from the top row down (stretched)
    Rgb shadow = kClear;    // drop shadow one (scaled) pixel right and down
    Rgb outline = kClear;   // a one-pixel rim all round, drawn after the shadow
};
// Width of text in pixels at the style's scale (8 per character).
int TextWidth(const std::string& text, int scale = 1);
void DrawText(Image& img, int x, int y, const std::string& text, const TextStyle& st);
void DrawTextCentered(Image& img, int cx, int y, const std::string& text, const TextStyle& st);
// Common styles.
TextStyle PlainText();  // the game's own font look
TextStyle RampText(const std::vector<std::string>& names, int scale, bool outlined);

// ---- the art (blocks.cpp, player.cpp, screens.cpp) ----
struct Output {
    std::string dir;   // "data/bmp" or "player"
    std::string file;  // file name
    Image img;
};
// The finished pictures by file name.
extern std::map<std::string, Output> outputs;
void Emit(const std::string& dir, const std::string& file, const Image& img);

// How the pictures name the buttons: the handheld's own, or the desktop's keys.
struct ButtonLabels {
    const char* start;  // pause and resume
    const char* y;      // quit from the pause screen
    const char* b;      // leave the rankings
    const char* dig;    // the title's help line
    // The name entry's three help lines.
    const char* choose;
    const char* addDelete;
    const char* done;
    bool keyboard;  // the desktop: the help stands on a panel, the font has descenders
};
extern ButtonLabels buttonLabels;

void MakeBlocks();
void MakePlayer(const ArtBook& book);
void MakeScreens(const ArtBook& book);
void MakeFontImage();

// Writes mock-ups of whole screens into dir; 0 on success.
int WriteMockups(const std::string& dir);

// Colour ramps used by several pictures.
std::vector<Rgb> Ramp(const std::vector<std::string>& names);
// The title logo letters (shared by the title picture and the icon).
Image Logo(const ArtBook& book, int scale);
