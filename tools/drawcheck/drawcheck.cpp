// Proves the stage draws' whole-number forms equal to the double-precision
// forms they replace, for every result rand() can give (0 to 2147483647):
// RandomInt's scaling for every count the stages use and a margin around
// them, the hard-run test for every chance from 0 to 100, and the capsule
// column. Prints one line per form and exits 1 at the first difference.
//
//   drawcheck [threads]

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "field/stage.h"

namespace {

// The forms as the game computed them before, in double precision.
int DoubleScaled(int n, int draw) {
    return static_cast<int>(std::floor(n * static_cast<double>(draw) / 2147483647.0));
}
bool DoubleHardRun(int hardChance, int draw) {
    return !(hardChance < 100 * (draw / 2147483647.0));
}
int DoubleColumn(int draw) {
    return static_cast<int>(std::floor(7 * (draw / 2147483647.0) + 1));
}

unsigned threadCount = 4;

// Runs same(draw) for every draw, split over the threads; the first draw
// that differs, or -1.
template <typename Same>
long long FirstDifference(Same same) {
    std::atomic<long long> found(-1);
    std::vector<std::thread> workers;
    const long long total = static_cast<long long>(RandMaximum) + 1;
    for (unsigned t = 0; t < threadCount; ++t) {
        workers.emplace_back([&, t]() {
            const long long from = total * t / threadCount, to = total * (t + 1) / threadCount;
            for (long long d = from; d < to; ++d) {
                if (!same(static_cast<int>(d))) {
                    long long expected = -1;
                    found.compare_exchange_strong(expected, d);
                    return;
                }
                if ((d & 0xFFFFFF) == 0 && found.load() >= 0) return;
            }
        });
    }
    for (auto& w : workers) w.join();
    return found.load();
}

bool Report(const char* what, int parameter, long long difference) {
    if (difference < 0) {
        printf("%s %d: equal for all 2147483648 draws\n", what, parameter);
        return true;
    }
    printf("%s %d: DIFFERS at draw %lld\n", what, parameter, difference);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    threadCount = argc > 1 ? static_cast<unsigned>(atoi(argv[1])) : std::thread::hardware_concurrency();
    if (threadCount < 1) threadCount = 1;
    // Every count the stages draw with (colours 1..4, run lengths 4, start
    // columns 9), the counts near them, negative ones and the ends of the
    // whole-number range.
    std::vector<int> counts;
    for (int n = -16; n <= 16; ++n) counts.push_back(n);
    for (int n : {100, 1000, 4095, 4096, ExactDrawRange - 1, ExactDrawRange, -ExactDrawRange})
        counts.push_back(n);
    for (int n : counts) {
        long long d = FirstDifference([n](int draw) { return ScaledDraw(n, draw) == DoubleScaled(n, draw); });
        if (!Report("ScaledDraw n", n, d)) return 1;
    }
    for (int chance = 0; chance <= 100; ++chance) {
        long long d = FirstDifference(
            [chance](int draw) { return HardRunDrawn(chance, draw) == DoubleHardRun(chance, draw); });
        if (!Report("HardRunDrawn chance", chance, d)) return 1;
    }
    long long d = FirstDifference([](int draw) { return CapsuleColumn(draw) == DoubleColumn(draw); });
    if (!Report("CapsuleColumn", 7, d)) return 1;
    return 0;
}
