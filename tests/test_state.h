#pragma once
// One reset for everything the program keeps from one test to the next: the
// field, the play state, the bursts, the pacer and the game clock, the input
// record, the event source and typed keys, the settings, the random draws,
// the replay session, the rankings and the name entry, the title backdrop,
// the sound hooks and volumes, every test hook, SDL's environment variables
// and the working folder, each put back as the program starts. Pointers to
// what a test made (surfaces, bitmap sets, the font) are forgotten, never
// freed: freeing stays with the fixture that made them, and what one forgets
// to free shows as a leak.
//
// test_main.cpp runs every test inside a TestStateGuard, so a fixture sets
// up what it needs and never restores a hook or a global by hand.

// Puts everything above back to its start-up value.
void ResetTestState();

// Resets as it begins and as it ends.
struct TestStateGuard {
    TestStateGuard() { ResetTestState(); }
    ~TestStateGuard() { ResetTestState(); }
    TestStateGuard(const TestStateGuard&) = delete;
    TestStateGuard& operator=(const TestStateGuard&) = delete;
};
