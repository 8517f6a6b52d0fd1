#pragma once
// Hears the effects the game rules ask for: each effect slot holds a stand-in
// sample for as long as the spy lives, and plays are counted, never mixed.

#include <algorithm>
#include <vector>

#include "sound/effects.h"

class SoundSpy {
public:
    SoundSpy() {
        for (int id = FirstEffectId; id <= LastEffectId; ++id) {
            saved_[id - FirstEffectId] = *EffectSlot(id);
            *EffectSlot(id) = reinterpret_cast<SAMPLE*>(&standIns_[id - FirstEffectId]);
        }
        played().clear();
        soundEffectListener = Hear;
    }
    ~SoundSpy() {
        soundEffectListener = nullptr;
        for (int id = FirstEffectId; id <= LastEffectId; ++id) *EffectSlot(id) = saved_[id - FirstEffectId];
    }
    SoundSpy(const SoundSpy&) = delete;
    SoundSpy& operator=(const SoundSpy&) = delete;

    // How often the slot's effect was asked for since the spy began or was cleared.
    int Plays(SAMPLE* slot) const {
        return static_cast<int>(std::count(played().begin(), played().end(), slot));
    }
    int Total() const { return static_cast<int>(played().size()); }
    void Clear() { played().clear(); }

private:
    static std::vector<SAMPLE*>& played() {
        static std::vector<SAMPLE*> list;
        return list;
    }
    static void Hear(SAMPLE* sample) { played().push_back(sample); }

    static constexpr int Slots = LastEffectId - FirstEffectId + 1;
    SAMPLE* saved_[Slots];
    char standIns_[Slots];
};
