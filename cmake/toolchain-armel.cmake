# Debian's armel port (ARMv5TE, soft float): the GP2X's instruction set and
# ABI family, built and tested on the build machine through qemu-arm,
# against the sysroot that scripts/cross_setup.sh armel makes.
#   cmake -S . -B build-arm/armel -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armel.cmake
set(DELVO_CROSS_ARCH armel)
set(DELVO_CROSS_TRIPLET arm-linux-gnueabi)
set(DELVO_CROSS_EMULATOR qemu-arm)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
