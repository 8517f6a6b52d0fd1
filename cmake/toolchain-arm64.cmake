# Debian's arm64 port: the processor of today's Linux handhelds, built and
# tested on the build machine through qemu-aarch64, against the sysroot
# that scripts/cross_setup.sh arm64 makes.
#   cmake -S . -B build-arm/arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-arm64.cmake
set(DELVO_CROSS_ARCH arm64)
set(DELVO_CROSS_TRIPLET aarch64-linux-gnu)
set(DELVO_CROSS_EMULATOR qemu-aarch64)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
