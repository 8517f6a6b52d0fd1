// Leak checking for the test binary. sdl12-compat 1.2.60 never frees the
// record of the display surface that SDL_SetVideoMode made, even after
// SDL_Quit; only that allocation is excused. The full unwinder is needed to
// see SDL_SetVideoMode on the stack through SDL2's frames.

extern "C" const char* __lsan_default_suppressions() {
    return "leak:SDL_SetVideoMode\n";
}

extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
