/* A pad for the running game where the machine has none (no /dev/uinput):
 * preloaded into delvo, it makes SDL2's virtual game controller before the
 * game starts SDL 1.2's joystick (sdl12-compat runs on SDL2, so the game
 * sees it as joystick 0) and then moves its buttons as lines read from the
 * FIFO named by DELVO_PAD_FIFO say:
 *
 *   down N    button N of the game-controller layout held (0 south, 1 east,
 *             2 west, 3 north, 4 back, 6 start, 9 and 10 the shoulders,
 *             11 to 14 the d-pad up, down, left, right)
 *   up N      let go
 *   press N   held for a tenth of a second, then let go
 *   axis A V  stick axis A at V (-32768 to 32767)
 *
 *   gcc -O2 -shared -fPIC -o padshim.so padshim.c -ldl -lpthread
 *   mkfifo /tmp/pad; DELVO_PAD_FIFO=/tmp/pad LD_PRELOAD=$PWD/padshim.so ./delvo &
 *   echo "press 0" > /tmp/pad
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* SDL2's SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER and its controller joystick type. */
#define SDL2_JOYSTICK_AND_CONTROLLER (0x200u | 0x2000u)
#define SDL2_GAME_CONTROLLER_TYPE 1

static int (*setButton)(void*, int, unsigned char);
static int (*setAxis)(void*, int, short);
static void* pad;

static void Pause(long ms) {
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&t, NULL);
}

static void* ReadCommands(void* path) {
    for (;;) {
        /* A FIFO ends with each writer: open it again for the next. */
        FILE* in = fopen((const char*)path, "r");
        if (!in) return NULL;
        char line[64];
        while (fgets(line, sizeof line, in)) {
            char what[16];
            int a = 0, v = 0;
            const int n = sscanf(line, "%15s %d %d", what, &a, &v);
            if (n >= 2 && strcmp(what, "down") == 0) setButton(pad, a, 1);
            if (n >= 2 && strcmp(what, "up") == 0) setButton(pad, a, 0);
            if (n >= 2 && strcmp(what, "press") == 0) {
                setButton(pad, a, 1);
                Pause(100);
                setButton(pad, a, 0);
            }
            if (n == 3 && strcmp(what, "axis") == 0) setAxis(pad, a, (short)v);
        }
        fclose(in);
    }
}

__attribute__((constructor)) static void MakePad(void) {
    const char* fifo = getenv("DELVO_PAD_FIFO");
    if (!fifo) return;
    /* SDL2 hears a pad only while one of its windows has the focus otherwise. */
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
    if (!sdl2) {
        fprintf(stderr, "padshim: no SDL2\n");
        return;
    }
    int (*init)(unsigned) = (int (*)(unsigned))dlsym(sdl2, "SDL_InitSubSystem");
    int (*attach)(int, int, int, int) = (int (*)(int, int, int, int))dlsym(sdl2, "SDL_JoystickAttachVirtual");
    void* (*open)(int) = (void* (*)(int))dlsym(sdl2, "SDL_JoystickOpen");
    setButton = (int (*)(void*, int, unsigned char))dlsym(sdl2, "SDL_JoystickSetVirtualButton");
    setAxis = (int (*)(void*, int, short))dlsym(sdl2, "SDL_JoystickSetVirtualAxis");
    if (!init || !attach || !open || !setButton || !setAxis || init(SDL2_JOYSTICK_AND_CONTROLLER) != 0) {
        fprintf(stderr, "padshim: SDL2 has no virtual joystick\n");
        return;
    }
    const int index = attach(SDL2_GAME_CONTROLLER_TYPE, 6, 15, 1);
    pad = index >= 0 ? open(index) : NULL;
    if (!pad) {
        fprintf(stderr, "padshim: the virtual pad would not open\n");
        return;
    }
    pthread_t reader;
    pthread_create(&reader, NULL, ReadCommands, (void*)fifo);
    pthread_detach(reader);
}
