// Soak: seeded whole games with the random player of the whole-game test,
// one after another for a given number of frames, every rule of that test
// checked every frame, and the heap in use compared between the first tenth
// and the end. Prints one line per 100,000 frames and a summary; exits 1 at
// the first broken rule (with its seed and frame) or when the heap grew.
//
//   soak [frames (1000000)] [first seed (1000)]

#include "whole_game_watch.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>

namespace {

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

long RssKb() {
    long pages = 0, resident = 0;
    FILE* statm = fopen("/proc/self/statm", "r");
    if (!statm) return -1;
    if (fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = -1;
    fclose(statm);
    return resident < 0 ? -1 : resident * 4;
}

}  // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? atol(argv[1]) : 1000000;
    const uint32_t firstSeed = argc > 2 ? static_cast<uint32_t>(strtoul(argv[2], nullptr, 10)) : 1000;
    // Effects are heard by the spy, never mixed; the window is never opened.
    SoundSpy spy;
    wholegame::Harness harness;
    wholegame::FrameWatch watch;
    wholegame::Tally tally;
    size_t heapAtTenth = 0;
    long rssAtTenth = 0;
    uint32_t seed = firstSeed;
    while (tally.frames < frames) {
        // A third of the games start near a stage's bottom, to pass stages;
        // the rest from the top, half of them with slow air.
        const int deepStage = seed % 3 == 0 ? static_cast<int>(seed % 10) : -1;
        settings.airDecreaseWait = deepStage < 0 && seed % 2 == 0 ? 400 : 50;
        harness.Start(seed, deepStage);
        ++tally.games;
        for (long frame = 0; frame < 5000 && tally.frames < frames; ++frame) {
            int goesOn = 1;
            const int endsBefore = tally.endsWithVanished;
            const std::string broken = watch.Step(spy, tally, &goesOn);
            if (tally.endsWithVanished != endsBefore)
                printf("seed %u (deep stage %d) ended at frame %ld with vanished blocks waiting\n", seed,
                       deepStage, frame);
            if (!broken.empty()) {
                printf("BROKEN at seed %u, frame %ld (deep stage %d): %s\n", seed, frame, deepStage,
                       broken.c_str());
                return 1;
            }
            if (tally.frames % 100000 == 0)
                printf("%ld frames, %d games, heap %zu bytes, resident %ld KB\n", tally.frames, tally.games,
                       HeapInUse(), RssKb());
            if (tally.frames == frames / 10) {
                heapAtTenth = HeapInUse();
                rssAtTenth = RssKb();
            }
            if (!goesOn) break;
        }
        ++seed;
    }
    const size_t heapAtEnd = HeapInUse();
    const long rssAtEnd = RssKb();
    printf(
        "seeds %u to %u: %d games, %ld frames, %d climbs, %d stages passed, %d goals, %d lost, "
        "%d capsules, %d digs, %d matches, %d game ends with vanished blocks waiting\n",
        firstSeed, seed - 1, tally.games, tally.frames, tally.climbs, tally.stagesPassed, tally.goals,
        tally.lost, tally.capsules, tally.digs, tally.matches, tally.endsWithVanished);
    printf("heap in use %zu bytes at a tenth, %zu at the end; resident %ld KB, %ld KB\n", heapAtTenth,
           heapAtEnd, rssAtTenth, rssAtEnd);
    // The spy's list is emptied every frame, so nothing may stay behind.
    if (heapAtEnd > heapAtTenth + 64 * 1024) {
        printf("MEMORY grew by %zu bytes\n", heapAtEnd - heapAtTenth);
        return 1;
    }
    return 0;
}
