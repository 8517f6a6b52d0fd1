# Shared part of the toolchain files for Debian's cross compilers: the
# including file sets DELVO_CROSS_TRIPLET, DELVO_CROSS_EMULATOR and
# CMAKE_SYSTEM_PROCESSOR first.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${DELVO_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${DELVO_CROSS_TRIPLET}-g++)

# SDL, libmikmod and GoogleTest come from Debian's multi-arch packages for
# that processor, beside the build machine's own.
set(CMAKE_LIBRARY_ARCHITECTURE ${DELVO_CROSS_TRIPLET})
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${DELVO_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Nothing registers qemu with the kernel here, so the tests (and their
# discovery at build time) are started through it by name.
set(CMAKE_CROSSCOMPILING_EMULATOR ${DELVO_CROSS_EMULATOR})
