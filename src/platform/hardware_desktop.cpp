#include "platform/hardware.h"

// A desktop has no control block to read and no clock to set: it is always
// the LCD case, and nothing of the machine is touched.

TvOut DetectTvOut() {
    TvOut out = ClassifyTvOut(0, 0);
    ReportTvOut(out.mode);
    return out;
}

void SetCpuClock(int) {}

void ReturnToMenu() {}
