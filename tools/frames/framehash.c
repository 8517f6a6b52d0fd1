/* Preloaded into the game (LD_PRELOAD) to prove that a change leaves every
 * presented frame as it was: each SDL_UpdateRect appends a hash of the whole
 * display surface to $FRAME_LOG, and the clock is one of our own that
 * never waits, so a replay plays as fast as the machine goes and two runs of
 * one replay give the same frames. Built and used by compare.sh. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <SDL/SDL.h>

static int64_t nanos = 1000000000LL;
static FILE* out;

int clock_gettime(clockid_t id, struct timespec* ts) {
    (void)id;
    nanos += 200000; /* each reading 0.2 ms on: a frame's wait ends after some */
    ts->tv_sec = nanos / 1000000000LL;
    ts->tv_nsec = nanos % 1000000000LL;
    return 0;
}

int nanosleep(const struct timespec* req, struct timespec* rem) {
    nanos += req->tv_sec * 1000000000LL + req->tv_nsec;
    if (rem) rem->tv_sec = rem->tv_nsec = 0;
    return 0;
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* req, struct timespec* rem) {
    (void)clock;
    (void)flags;
    return nanosleep(req, rem);
}

int usleep(useconds_t micros) {
    nanos += (int64_t)micros * 1000;
    return 0;
}

void SDL_UpdateRect(SDL_Surface* s, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
    static void (*real)(SDL_Surface*, Sint32, Sint32, Uint32, Uint32);
    if (!real)
        real = (void (*)(SDL_Surface*, Sint32, Sint32, Uint32, Uint32))dlsym(RTLD_NEXT, "SDL_UpdateRect");
    if (!out) {
        const char* path = getenv("FRAME_LOG");
        out = fopen(path ? path : "frames.log", "w");
    }
    uint64_t hash = 14695981039346656037ull;
    for (int row = 0; row < s->h; ++row) {
        const uint8_t* p = (const uint8_t*)s->pixels + row * s->pitch;
        for (int i = 0; i < s->w * s->format->BytesPerPixel; ++i) {
            hash ^= p[i];
            hash *= 1099511628211ull;
        }
    }
    if (out) {
        fprintf(out, "%016llx %d %d %u %u\n", (unsigned long long)hash, (int)x, (int)y, (unsigned)w,
                (unsigned)h);
        fflush(out);
    }
    real(s, x, y, w, h);
}
