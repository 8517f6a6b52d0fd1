#pragma once
// A pad that exists only in software: SDL2's virtual joystick, made through
// the SDL2 library that sdl12-compat itself runs on, before the game's SDL
// 1.2 joystick start. It then shows as joystick 0 to the SDL 1.2 calls.

#include <dlfcn.h>

#include <SDL.h>

struct VirtualPad {
    // SDL2's own entry points, looked up by name (its headers are not needed).
    int (*init)(Uint32) = nullptr;
    int (*attach)(int type, int axes, int buttons, int hats) = nullptr;
    void* (*open)(int index) = nullptr;
    int (*setButton)(void* pad, int button, Uint8 value) = nullptr;
    int (*setAxis)(void* pad, int axis, Sint16 value) = nullptr;
    int (*setHat)(void* pad, int hat, Uint8 value) = nullptr;
    int (*detach)(int index) = nullptr;
    void (*close)(void* pad) = nullptr;
    void (*quit)(Uint32) = nullptr;
    void* library = nullptr;
    void* pad = nullptr;
    int index = -1;

    // SDL2's SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER and SDL_JOYSTICK_TYPE_GAMECONTROLLER.
    static constexpr Uint32 Sdl2JoystickAndController = 0x200 | 0x2000;
    static constexpr int Sdl2GameControllerType = 1;

    // A game controller with 6 axes, 15 buttons and a hat; false when SDL2 cannot make one.
    bool Attach() {
        library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
        if (!library) return false;
        init = reinterpret_cast<int (*)(Uint32)>(dlsym(library, "SDL_Init"));
        attach = reinterpret_cast<int (*)(int, int, int, int)>(dlsym(library, "SDL_JoystickAttachVirtual"));
        open = reinterpret_cast<void* (*)(int)>(dlsym(library, "SDL_JoystickOpen"));
        setButton =
            reinterpret_cast<int (*)(void*, int, Uint8)>(dlsym(library, "SDL_JoystickSetVirtualButton"));
        setAxis = reinterpret_cast<int (*)(void*, int, Sint16)>(dlsym(library, "SDL_JoystickSetVirtualAxis"));
        setHat = reinterpret_cast<int (*)(void*, int, Uint8)>(dlsym(library, "SDL_JoystickSetVirtualHat"));
        detach = reinterpret_cast<int (*)(int)>(dlsym(library, "SDL_JoystickDetachVirtual"));
        close = reinterpret_cast<void (*)(void*)>(dlsym(library, "SDL_JoystickClose"));
        quit = reinterpret_cast<void (*)(Uint32)>(dlsym(library, "SDL_QuitSubSystem"));
        if (!init || !attach || !open || !setButton || !setAxis || !setHat || !detach || !close || !quit)
            return false;
        if (init(Sdl2JoystickAndController) != 0) return false;
        index = attach(Sdl2GameControllerType, 6, 15, 1);
        if (index < 0) return false;
        pad = open(index);
        return pad != nullptr;
    }

    // Takes the pad away and ends SDL2's joystick start of Attach, so that the
    // next test's pad is joystick 0 again (SDL 1.2's SDL_Quit leaves both).
    void Detach() {
        if (pad) close(pad);
        if (index >= 0) detach(index);
        if (init && quit) quit(Sdl2JoystickAndController);
        pad = nullptr;
        index = -1;
        init = nullptr;
    }

    // Sets one control and lets SDL 1.2 see it.
    void Button(int button, bool down) {
        setButton(pad, button, down ? 1 : 0);
        SDL_JoystickUpdate();
    }
    void Axis(int axis, int value) {
        setAxis(pad, axis, static_cast<Sint16>(value));
        SDL_JoystickUpdate();
    }
};
