# Debian's armhf port (ARMv7, hard float): the 32-bit userland of many of
# today's Linux handhelds, built and tested on the build machine through
# qemu-arm, against the sysroot that scripts/cross_setup.sh armhf makes.
#   cmake -S . -B build-arm/armhf -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armhf.cmake
set(DELVO_CROSS_ARCH armhf)
set(DELVO_CROSS_TRIPLET arm-linux-gnueabihf)
set(DELVO_CROSS_EMULATOR qemu-arm)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
