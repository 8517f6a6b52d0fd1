#include "platform/hardware.h"

#include <cstdio>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Where the handheld's own menu program lives; a machine without it is not
// the handheld, and its physical memory is left alone.
const char* const MenuDirectory = "/usr/gp2x";
const char* const MenuProgram = "gp2xmenu";
const char* const MenuPath = "/usr/gp2x/gp2xmenu";

bool OnHandheld() {
    return access(MenuPath, X_OK) == 0;
}

volatile uint16_t* MapControlBlock(int fd) {
    if (fd < 0) return nullptr;
    void* block = mmap(nullptr, ControlBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd,
                       static_cast<off_t>(ControlBlockBase));
    if (block == MAP_FAILED) return nullptr;
    return static_cast<volatile uint16_t*>(block);
}

uint16_t ReadRegister(volatile uint16_t* block, uint32_t offset) {
    return block[offset / 2];
}

// Both stay open for the whole run; the process's end releases them.
int probeFd = -1;
volatile uint16_t* probeBlock = nullptr;
int clockFd = -1;
volatile uint16_t* clockBlock = nullptr;

}  // namespace

TvOut DetectTvOut() {
    TvOut out = ClassifyTvOut(0, 0);
    if (OnHandheld()) {
        probeFd = open("/dev/mem", O_RDWR);
        probeBlock = MapControlBlock(probeFd);
        // Without the registers the picture goes where it always can: the LCD.
        if (probeBlock)
            out = ClassifyTvOut(ReadRegister(probeBlock, RegDisplayControl),
                                ReadRegister(probeBlock, RegDisplayLines));
    }
    ReportTvOut(out.mode);
    return out;
}

void SetCpuClock(int megahertz) {
    int word = CpuClockWord(megahertz);
    if (word < 0) {
        fprintf(stderr, "ERROR:cant set CPU clock to %dMHz at SetCpuClock()\n", megahertz);
        return;
    }
    printf("Set CPU clock to %dMHz\n", megahertz);
    if (!OnHandheld()) return;
    if (clockFd < 0) clockFd = open("/dev/mem", O_RDWR);
    if (!clockBlock) clockBlock = MapControlBlock(clockFd);
    if (!clockBlock) return;
    clockBlock[RegCpuPll / 2] = static_cast<uint16_t>(word);
}

void ReturnToMenu() {
    // Only from the menu's own folder: a "gp2xmenu" anywhere else is not ours to run.
    if (chdir(MenuDirectory) != 0) return;
    execl(MenuProgram, MenuProgram, static_cast<char*>(nullptr));
}
