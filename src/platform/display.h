#pragma once
// The display and the work surfaces. Every screen draws into screen_back;
// presentation copies it onto screen_front, the display, once per frame.

#include <climits>
#include <cstdint>

#include <SDL.h>

constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 240;
constexpr int FieldBackgroundWidth = 216;
constexpr int FieldBackgroundHeight = 264;

// The display surface, or none when SDL or the video mode could not be set up.
extern SDL_Surface* screen_front;
// The frame being drawn, 320x240 in 16-bit 565.
extern SDL_Surface* screen_back;
// A saved frame for fades and the pause screen.
extern SDL_Surface* screen_saved;
// Black, laid over screen_back with a per-surface alpha to fade and dim.
extern SDL_Surface* screen_black;
// 216x264, the image behind the play field.
extern SDL_Surface* fieldBackground;

// Where the 320x240 picture lies in screen_front: 0, 0 but in the whole-scale
// full screen, whose video mode is larger and has the picture in its middle.
extern int pictureOffsetX, pictureOffsetY;

// Starts SDL's video (SDL_Quit then runs at exit) and sets the mode; prints
// the failure and returns none when either step fails.
SDL_Surface* CScreenInit(int width, int height, int bitsPerPixel, Uint32 flags);
// 1 when nobody can see the game: the display could not be set up, or SDL
// fell back to a driver that shows nothing (with no DISPLAY, say) without
// SDL_VIDEODRIVER asking for it by name, as the tests and tools do. Else 0.
int DisplayMissing();

// Software display surface, 16 bits.
SDL_Surface* CScreenInitDefault(int width, int height);
// 16 bits with SDL_HWSURFACE | SDL_HWPALETTE, still in a window.
SDL_Surface* CScreenInitDefaultHW(int width, int height);

// A work surface: 16 bits, masks 0xF800/0x07E0/0x001F/0, SDL_HWSURFACE; none on failure.
SDL_Surface* CreateWorkSurface(int width, int height);

// Whether our own code may copy the surface's pixels as words: in memory and
// unlocked, the work surfaces' 5-6-5 without alpha or palette, its pixels
// and rows 4-byte aligned.
bool IsPlain565(const SDL_Surface* surface);

// A 320x240 surface in the work surfaces' format whose pixels are the
// display's own at (x, y), so that a frame drawn into it is already on the
// display and presenting it copies nothing. None where the display is not a
// software surface in that format holding the whole frame at (x, y).
SDL_Surface* CreateSurfaceOnDisplay(SDL_Surface* display, int x, int y);
// Whether surface's pixels are the display's at (x, y), as
// CreateSurfaceOnDisplay makes them.
bool SurfaceIsOnDisplay(const SDL_Surface* surface, const SDL_Surface* display, int x, int y);

// A position as SDL_Rect holds it, in 16 bits; anything further out is off
// every surface anyway.
inline Sint16 ClampPosition(int v) {
    if (v < SHRT_MIN) return SHRT_MIN;
    if (v > SHRT_MAX) return SHRT_MAX;
    return static_cast<Sint16>(v);
}

// What has been drawn onto screen_back, for the parts of a frame that are
// redrawn only where something changed: every drawing function notes the
// rectangle it drew on screen_back (clipped), or that it drew over all of it.
// A reader keeps the count it has read up to; notes that have run past the
// log's length count as all of the screen.
constexpr int ScreenBackNoteLength = 256;
struct ScreenBackNotes {
    uint32_t count;      // notes made so far; note i is in rects[i % ScreenBackNoteLength]
    uint32_t wholeUpTo;  // the count just after the last note of the whole screen, 0 for none
    SDL_Rect rects[ScreenBackNoteLength];
};
extern ScreenBackNotes screenBackNotes;
// A rectangle drawn on target, noted when target is screen_back.
void NoteDrawn(const SDL_Surface* target, int x, int y, int w, int h);
// All of target drawn over, noted when target is screen_back.
void NoteDrawnAll(const SDL_Surface* target);
// The rectangles noted since count `since` that meet area, copied into found
// (room for ScreenBackNoteLength), and their number; -1 when all of the
// screen may have been drawn over since.
int NotesSince(uint32_t since, const SDL_Rect& area, SDL_Rect* found);
// SDL_FillRect, noted.
void FillRectNoted(SDL_Surface* target, SDL_Rect* rect, Uint32 colour);

// Blits the whole source with its top-left corner at (x, y) of the target,
// clipped by the target; nothing happens when either is missing.
void BlitAt(SDL_Surface* source, SDL_Surface* target, int x, int y);

// The whole source onto a target of the same size and format, as
// BlitAt(source, target, 0, 0) draws it. SDL keeps one mapping per source
// picture and makes it again (allocating) whenever the source's target
// changes, so screen_back, copied onto the display every frame, is copied
// into the saved frame without a blit.
void CopyWholeSurface(SDL_Surface* source, SDL_Surface* target);

// Makes SDL's mapping of source onto target before any frame needs it, so
// that the first blit of each picture in play allocates nothing: one pixel
// is drawn and put back, the target is left as it was.
void PrepareBlit(SDL_Surface* source, SDL_Surface* target);

// Lays screen_black over screen_back at the given per-surface alpha (0 clear,
// 255 black): the fades and the pause screen's dimming.
void DarkenScreenBack(int alpha);
// screen_saved laid on screen_back and darkened so, in one pass: a fade's frame.
void DrawDarkenedSavedFrame(int alpha);

// What SDL's blend of black at alpha (0 to 254) makes of one 5-6-5 pixel:
// each component times 32 - alpha / 8, over 32, rounded down. The handheld
// has no floating point and little time, so the fades and the dimming work
// this out themselves, a component of two pixels at a time, instead of
// SDL's blit; the pictures are the same.
inline Uint16 DarkenPixel565(Uint16 pixel, int alpha) {
    const Uint32 keep = 32 - (static_cast<Uint32>(alpha) >> 3);
    const Uint32 spread = ((pixel | static_cast<Uint32>(pixel) << 16) & 0x07E0F81Fu) * keep;
    const Uint32 dark = (spread >> 5) & 0x07E0F81Fu;
    return static_cast<Uint16>(dark | dark >> 16);
}

// Before the video mode: on the desktop, asks for a window FitWindowScale
// times 320x240 for this desktop, scaled without smoothing, unless the
// player's environment already chooses; with fullScreen, a window of
// FullScreenScale instead, which covers the screen even where no window
// manager makes it full screen. The handheld ignores it.
void PrepareWindowScaling(int scale, int fullScreen = 0);

// After the video mode, when WINDOW_FULLSCREEN asks or Alt+Enter leaves the
// window: on the desktop, reopens the display in full screen at
// FullScreenScale, the picture in the middle of a video mode of
// FullScreenMode with black around it (Alt+Enter switches back to a window).
// The handheld's display is always its whole screen.
void EnterFullScreen();

// The largest whole scale of 320x240 that fits a screen (at least 1), so
// that every pixel of the picture becomes the same square of the screen's.
int FullScreenScale(int screenWidth, int screenHeight);

// The video mode that FullScreenScale enlarges to the screen: the screen's
// size divided by the scale, and never smaller than 320x240. With the
// screen's size unknown (0), 320x240.
void FullScreenMode(int screenWidth, int screenHeight, int* modeWidth, int* modeHeight);

// The window scale for a WINDOW_SCALE setting: 0 (or below) is the largest
// whole multiple of 320x240 inside 90% of the desktop, which leaves room for
// its panels; a scale that does not fit falls back to that one. With the
// desktop's size unknown (0), any scale whose window SDL can make, else 1.
int FitWindowScale(int requested, int desktopWidth, int desktopHeight);

// Between SDL's start and the video mode: on the desktop, names the window
// "Delvo" and gives it its icon from "./data/bmp/icon.bmp", magenta
// transparent (no icon when the file is missing). The handheld has no window.
void SetWindowIcon();

// For the event pump: on the desktop, Alt+Enter toggles between the window
// and full screen and returns 1 (the event is used up); otherwise 0.
int HandleDisplayKey(const SDL_Event& event);
