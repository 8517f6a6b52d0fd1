// The browser's C library draws a different rand() sequence from the
// desktop's and the handheld's, so a stage built from the same seed would
// differ and a replay recorded on one would not play on the other. This is
// the same additive generator the desktop's C library uses, so every build
// draws the same numbers from the same seed.

#include <cstdint>

namespace {

const int Degree = 31;
const int Separation = 3;

uint32_t state[Degree];
int front = Separation;
int rear = 0;

uint32_t Step() {
    state[front] += state[rear];
    uint32_t result = state[front] >> 1;
    front = (front + 1) % Degree;
    rear = (rear + 1) % Degree;
    return result;
}

void Seed(unsigned seed) {
    if (seed == 0) seed = 1;
    int32_t word = static_cast<int32_t>(seed);
    state[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < Degree; ++i) {
        // 16807 * word mod (2^31 - 1), without overflowing 32 bits.
        int32_t hi = word / 127773;
        int32_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) word += 2147483647;
        state[i] = static_cast<uint32_t>(word);
    }
    front = Separation;
    rear = 0;
    for (int i = 0; i < 10 * Degree; ++i) Step();
}

bool seeded = false;

}  // namespace

extern "C" void srand(unsigned seed) {
    Seed(seed);
    seeded = true;
}

extern "C" int rand() {
    if (!seeded) srand(1);
    return static_cast<int>(Step());
}
