# A GP2X toolchain of the player's own: a GCC of 4.7 or earlier for the
# device's old ARM ABI (its Linux 2.4 runs nothing else), with SDL 1.2 and
# libmikmod built for it. HACKING.md says how to put one together.
#   cmake -S . -B build-gp2x -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-gp2x.cmake \
#         -DGP2X_TOOLCHAIN_PREFIX=/opt/gp2x/bin/arm-gp2x-linux- \
#         -DGP2X_LIBS_PREFIX=/opt/gp2x/libs -DDELVO_TARGET=gp2x
# GP2X_TOOLCHAIN_PREFIX is the path of its tools up to "gcc";
# GP2X_LIBS_PREFIX is where SDL and libmikmod were installed (their
# lib/pkgconfig/sdl.pc and libmikmod.pc are read from there).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GP2X_TOOLCHAIN_PREFIX GP2X_LIBS_PREFIX)
if(NOT GP2X_TOOLCHAIN_PREFIX OR NOT GP2X_LIBS_PREFIX)
  message(FATAL_ERROR "Name the GP2X toolchain and its libraries: "
    "-DGP2X_TOOLCHAIN_PREFIX=/path/to/bin/arm-...-linux- -DGP2X_LIBS_PREFIX=/path/to/libs")
endif()
set(CMAKE_C_COMPILER ${GP2X_TOOLCHAIN_PREFIX}gcc)
set(CMAKE_CXX_COMPILER ${GP2X_TOOLCHAIN_PREFIX}g++)
# The GP2X's ARM920T.
set(CMAKE_C_FLAGS_INIT "-march=armv4t -mtune=arm920t")
set(CMAKE_CXX_FLAGS_INIT "-march=armv4t -mtune=arm920t")

# Libraries come from there and the compiler's own sysroot, never the build machine.
set(ENV{PKG_CONFIG_LIBDIR} ${GP2X_LIBS_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(CMAKE_FIND_ROOT_PATH ${GP2X_LIBS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Those compilers know C++11 at most, and the device's own libraries are too
# old to link against: one static binary needs nothing from them.
set(DELVO_CXX_STANDARD 11)
set(DELVO_LINK_STATIC ON)
