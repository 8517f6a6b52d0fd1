/* The few C library symbols newer than Debian 11's (glibc 2.31) that GCC
 * 12's static C++ library refers to, for the cross builds against the
 * sysroot: with them the game runs on a handheld's older C library. */
#include <stdint.h>
#include <sys/random.h>

/* glibc 2.32: 0 means "maybe threaded", so the C++ library always takes
 * its atomic path, which is right on any C library. */
char __libc_single_threaded = 0;

/* glibc 2.36: only std::random_device asks, and the game never does. */
uint32_t arc4random(void) {
    uint32_t value = 0;
    if (getrandom(&value, sizeof value, 0) != (long)sizeof value) value = 0;
    return value;
}
