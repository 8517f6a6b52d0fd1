# Shared part of the toolchain files for Debian's cross compilers: the
# including file sets DELVO_CROSS_ARCH, DELVO_CROSS_TRIPLET,
# DELVO_CROSS_EMULATOR and CMAKE_SYSTEM_PROCESSOR first.
#
# The libraries and C headers come from the sysroot that
# scripts/cross_setup.sh makes (Debian 11's, so that the game asks for no
# newer C library than a handheld's firmware has): DELVO_SYSROOT, in the
# environment or as -D, or else the one the script keeps in
# ${XDG_CACHE_HOME:-$HOME/.cache}/delvo/sysroot/ARCH. The tests run under
# qemu with the libraries of DELVO_QEMU_ROOT, by default the script's
# .../sysroot/ARCH-run.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${DELVO_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${DELVO_CROSS_TRIPLET}-g++)

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DELVO_SYSROOT DELVO_QEMU_ROOT)
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(roots $ENV{XDG_CACHE_HOME}/delvo/sysroot)
else()
  set(roots $ENV{HOME}/.cache/delvo/sysroot)
endif()
foreach(root DELVO_SYSROOT:${DELVO_CROSS_ARCH} DELVO_QEMU_ROOT:${DELVO_CROSS_ARCH}-run)
  string(REPLACE ":" ";" root ${root})
  list(GET root 0 var)
  list(GET root 1 name)
  if(NOT ${var})
    if(DEFINED ENV{${var}})
      set(${var} $ENV{${var}})
    else()
      set(${var} ${roots}/${name})
    endif()
  endif()
  get_filename_component(${var} ${${var}} REALPATH)
endforeach()
if(NOT EXISTS ${DELVO_SYSROOT}/.complete)
  message(FATAL_ERROR "No ${DELVO_CROSS_ARCH} sysroot at ${DELVO_SYSROOT}: "
    "make it with sh scripts/cross_setup.sh ${DELVO_CROSS_ARCH}")
endif()
if(NOT EXISTS ${DELVO_QEMU_ROOT}/.complete)
  message(FATAL_ERROR "No ${DELVO_CROSS_ARCH} root for the tests at ${DELVO_QEMU_ROOT}: "
    "make it with sh scripts/cross_setup.sh ${DELVO_CROSS_ARCH}")
endif()
set(CMAKE_SYSROOT ${DELVO_SYSROOT})

# Debian's cross compilers look in their own C library (Debian 12's, in
# /usr/TRIPLET) before the sysroot, for headers, start files and libraries
# alike. So the standard include folders are named here, GCC's C++ headers
# first, then the sysroot's; and its library folders come first.
execute_process(COMMAND ${DELVO_CROSS_TRIPLET}-gcc -dumpversion OUTPUT_VARIABLE gcc_version
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(gcc_dir /usr/lib/gcc-cross/${DELVO_CROSS_TRIPLET}/${gcc_version})
set(cxx_headers /usr/${DELVO_CROSS_TRIPLET}/include/c++/${gcc_version})
set(c_includes "-isystem ${gcc_dir}/include -isystem ${DELVO_SYSROOT}/usr/include/${DELVO_CROSS_TRIPLET} -isystem ${DELVO_SYSROOT}/usr/include")
set(sysroot_flags_C "-nostdinc ${c_includes}")
set(sysroot_flags_CXX "-nostdinc -isystem ${cxx_headers} -isystem ${cxx_headers}/${DELVO_CROSS_TRIPLET} -isystem ${cxx_headers}/backward ${c_includes}")
# GCC 12's C++ library is linked in, so the game needs no newer one on the
# device; libgcc_s stays shared, since the static unwinder asks for a C
# library function of 2.35 (every glibc system has libgcc_s).
set(link_flags "-B${DELVO_SYSROOT}/usr/lib/${DELVO_CROSS_TRIPLET}/ -L${DELVO_SYSROOT}/usr/lib/${DELVO_CROSS_TRIPLET} -L${DELVO_SYSROOT}/lib/${DELVO_CROSS_TRIPLET} -static-libstdc++")
foreach(kind EXE SHARED MODULE)
  set(sysroot_flags_${kind}_LINKER "${link_flags}")
endforeach()
# Put before whatever flags the command line gives (-DCMAKE_CXX_FLAGS=-Werror,
# say), which the _INIT variables would give way to. What was put there last
# time (an older sysroot's) is taken out first, so this file may be read again:
# for every check the configuration compiles and every new configuration.
foreach(flags C CXX EXE_LINKER SHARED_LINKER MODULE_LINKER)
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DELVO_ADDED_${flags}_FLAGS)
  set(rest "${CMAKE_${flags}_FLAGS}")
  if(DEFINED DELVO_ADDED_${flags}_FLAGS AND NOT "${DELVO_ADDED_${flags}_FLAGS}" STREQUAL "")
    string(REPLACE "${DELVO_ADDED_${flags}_FLAGS}" "" rest "${rest}")
  endif()
  string(STRIP "${sysroot_flags_${flags}} ${rest}" rest)
  set(CMAKE_${flags}_FLAGS "${rest}" CACHE STRING
      "Flags of the cross build against the sysroot, then the build's own" FORCE)
  set(DELVO_ADDED_${flags}_FLAGS "${sysroot_flags_${flags}}" CACHE INTERNAL "")
endforeach()
# Against a C library older than 2.32 (no sys/single_threaded.h), the few
# of its newer symbols that GCC 12's C++ library refers to are supplied:
# CMakeLists.txt then links cmake/OldGlibc.c into every program.
if(NOT EXISTS ${DELVO_SYSROOT}/usr/include/sys/single_threaded.h)
  set(DELVO_OLD_GLIBC ON)
endif()

# libmikmod is linked in (see CMakeLists.txt): the handheld folder then
# needs no libmikmod, nor the sound servers' libraries the sysroot's is
# built with, from the firmware.
set(DELVO_STATIC_MIKMOD ON)

set(CMAKE_LIBRARY_ARCHITECTURE ${DELVO_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH ${DELVO_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${DELVO_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    ${DELVO_SYSROOT}/usr/lib/${DELVO_CROSS_TRIPLET}/pkgconfig:${DELVO_SYSROOT}/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Nothing registers qemu with the kernel here, so the tests (and their
# discovery at build time) are started through it by name.
set(CMAKE_CROSSCOMPILING_EMULATOR ${DELVO_CROSS_EMULATOR} -L ${DELVO_QEMU_ROOT})
