#include "platform/display.h"

// The handheld's screen is the whole display: no window to scale or toggle.

void PrepareWindowScaling(int, int) {}

void SetWindowIcon() {}

void EnterFullScreen() {}

int HandleDisplayKey(const SDL_Event&) {
    return 0;
}
