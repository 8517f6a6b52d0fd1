/*
 * Puts hints with the player's current controls over the ones painted into the pictures. Each
 * drawing function returns at once if the painted hint still holds; otherwise it covers the old
 * words with a plain plate and then writes text built by FormatHint. The picture must already be
 * on screen_back, and the plate must come before the text. Positions are fixed to the pictures'
 * layout, so moving a hint in a picture means moving it here too.
 */
#include "render/prompts.h"

#include "assets/font.h"
#include "input/controls.h"
#include "platform/display.h"

#include <cstdio>
#include <cstring>

#include <SDL.h>

namespace {

constexpr int GlyphWidth = 8;

// The panels' own dark inside (the palette's night1).
constexpr int PlateRed = 30, PlateGreen = 24, PlateBlue = 44;

// The screen is tested first because its pixel format is needed to turn the plate's colour into a
// pixel value.
void Cover(int x, int y, int w, int h) {
    if (!screen_back) return;
    SDL_Rect area = {ClampPosition(x), ClampPosition(y), static_cast<Uint16>(w), static_cast<Uint16>(h)};
    FillRectNoted(screen_back, &area, SDL_MapRGB(screen_back->format, PlateRed, PlateGreen, PlateBlue));
}

int TextWidth(const char* text) {
    return GlyphWidth * static_cast<int>(strlen(text));
}

// "SPACE: DIG" is 10 letters, 80 pixels, so around centre 160 it starts at x 120.
void DrawCentred(int hint, int centreX, int y) {
    char text[48];
    FormatHint(hint, text, sizeof text);
    CffontDraw(font, text, screen_back, centreX - TextWidth(text) / 2, y);
}

// The arrows or the d-pad where the player kept them, else the three keys.
void FormatMove(char* text, int size) {
    const int device = LastInputDevice();
    // The three names are held at the same time, so ControlName must not reuse one buffer for its
    // results.
    const char* left = ControlName(ControlLeft);
    const char* right = ControlName(ControlRight);
    const char* up = ControlName(ControlUp);
    // All three must be unchanged: a single word for the group would be wrong as soon as one of
    // them is bound elsewhere.
    const bool arrows = strcmp(left, "LEFT") == 0 && strcmp(right, "RIGHT") == 0 && strcmp(up, "UP") == 0;
    // The wording takes 13 letters and the slashes 2, so names of more than 6 letters together
    // pass 21 and get the shorter MOVE form. "A/D/W: WALK, CLIMB" has 18 and stays.
    if (arrows)
        snprintf(text, size, "%s: WALK, CLIMB", device == DevicePad ? "D-PAD" : "ARROWS");
    else
        snprintf(text, size, "%s/%s/%s: WALK, CLIMB", left, right, up);
    // The title's panel holds 21 letters.
    if (strlen(text) > 21) snprintf(text, size, "%s/%s/%s: MOVE", left, right, up);
}

}  // namespace

void FormatHint(int hint, char* text, int size) {
    const int device = LastInputDevice();
    switch (hint) {
    case HintHudPause: snprintf(text, size, "%s:PAUSE", ControlName(ControlPause)); break;
    // "SPACE:PLAY  Q:QUIT" has 18 letters; dropping one of the two spaces brings it to 17.
    case HintPausePlayQuit:
        snprintf(text, size, "%s:PLAY  %s:QUIT", ControlName(ControlPause), ControlName(ControlQuit));
        // The picture holds 17 letters.
        if (strlen(text) > 17)
            snprintf(text, size, "%s:PLAY %s:QUIT", ControlName(ControlPause), ControlName(ControlQuit));
        break;
    case HintTitleMove: FormatMove(text, size); break;
    case HintTitleDig: snprintf(text, size, "%s: DIG", ControlName(ControlDig)); break;
    case HintNameChoose:
        // Typing letters is offered on the keyboard alone; other devices can only step through
        // them.
        if (device == DeviceKeyboard)
            snprintf(text, size, "TYPE, OR %s/%s: CHOOSE", ControlName(ControlLeft),
                     ControlName(ControlRight));
        else
            snprintf(text, size, "%s/%s: CHOOSE", ControlName(ControlLeft), ControlName(ControlRight));
        break;
    case HintNameAddDelete:
        snprintf(text, size, "%s: ADD   %s: DELETE", ControlName(ControlDig), ControlName(ControlDelete));
        break;
    case HintNameDone: snprintf(text, size, "%s: DONE", ControlName(ControlConfirm)); break;
    case HintRankingBack: snprintf(text, size, "%s: BACK", ControlName(ControlDig)); break;
    // An unknown hint leaves an empty string, so the caller's buffer is never drawn unset.
    default: snprintf(text, size, "%s", ""); break;
    }
}

// The places below are those of the pictures' hints (tools/artgen/screens.cpp).

void DrawHudPauseHint() {
    // The panel may call this with a clip rectangle set to redraw only a part, so it must paint
    // the same thing on each call.
    if (PromptsAsDrawn()) return;
    // The panel's last slab of stone, below the block legend.
    Cover(219, 222, 99, 18);
    char text[48];
    FormatHint(HintHudPause, text, sizeof text);
    CffontDraw(font, text, screen_back, 224, 228);
}

void DrawPauseHint(int x, int y) {
    if (PromptsAsDrawn()) return;
    // The plate runs from x + 4 to x + 146, and its middle, x + 75, is where the text is centred.
    Cover(x + 4, y + 25, 142, 13);
    DrawCentred(HintPausePlayQuit, x + 75, y + 28);
}

void DrawTitleHints() {
    if (PromptsAsDrawn()) return;
    // The plate spans x 74 to 246 around centre 160, and y 77 to 102 for the two lines.
    Cover(74, 77, 172, 25);
    DrawCentred(HintTitleMove, 160, 81);
    DrawCentred(HintTitleDig, 160, 93);
}

void DrawNameEntryHints() {
    if (PromptsAsDrawn()) return;
    Cover(34, 181, 252, 41);
    DrawCentred(HintNameChoose, 160, 185);
    DrawCentred(HintNameAddDelete, 160, 199);
    DrawCentred(HintNameDone, 160, 213);
}

void DrawRankingBackHint(int x, int timePage) {
    if (PromptsAsDrawn()) return;
    char text[48];
    FormatHint(HintRankingBack, text, sizeof text);
    // Wide enough for the longest the picture's own can be ("SPACE: BACK").
    const int coverWidth = 12 * GlyphWidth;
    if (timePage) {
        // The plate ends at x + 283 and the text two pixels before it, so names of different
        // lengths keep the same right edge. "SPACE: BACK" is 88 pixels and starts at x + 193.
        Cover(x + 283 - coverWidth, 206, coverWidth, 13);
        CffontDrawPlated(font, text, screen_back, x + 281 - TextWidth(text), 208);
    } else {
        Cover(x + 38, 206, coverWidth, 13);
        CffontDrawPlated(font, text, screen_back, x + 40, 208);
    }
}
