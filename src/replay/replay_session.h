#pragma once
// What recording and playback share inside src/replay: the one session, and
// format 1's player at the input seams (replay_v1.cpp), which plays the old
// files once so that their frames' records can be kept as format 2.

#include <cstddef>

#include "field/game_state.h"
#include "input/input.h"
#include "replay/replay_text.h"

enum ReplayMode { ReplayModeOff, ReplayModeRecording, ReplayModePlaying };

struct ReplaySession {
    int mode = ReplayModeOff;
    void (*savedDevices)(const CInput*, InputDevices*) = nullptr;
    int (*savedEvents)(int*, int*) = nullptr;
    // Recording, and the records a format-1 playback makes (collecting).
    Replay recording;
    bool collecting = false;
    bool runOpen = false;
    // Playback.
    const Replay* playing = nullptr;
    int stopKey = 0;
    size_t runIndex = 0;  // format 2: into steps; format 1: into runs
    long frameInRun = 0;
    int readInFrame = 0;  // format 1
    long framesPlayed = 0;
    size_t checkIndex = 0;
    bool stopped = false, closeSeen = false, playedThrough = false, realSampled = false;
    long differenceFrame = -1;
    const char* difference = "";
    InputDevices realHeld;  // what the watcher held at the last look
};

extern ReplaySession replaySession;

// The first difference from the recording, at frame; the playback stops.
void ReplayDiverges(const char* what, long frame);
// At a played game's end, of either format: the end's check value and the
// result against the recorded ones; played through when both hold.
void CheckRecordedEnd(const Game& g, int ending);
// What the watcher does meanwhile: a close ends everything; the stop key ends the playback.
void WatchRealDevices();
// Puts the real seams back.
void RestoreReplaySeams();
void InstallReplaySeams(void (*devices)(const CInput*, InputDevices*), int (*events)(int*, int*));

// Format 1 at the seams: installs its player, as the playback begins.
void BeginFormat1Playback(const Replay& replay);
// After each frame (ReplayFrameDone) and at the end (ReplayGameEnds) of a format-1 playback.
void Format1FrameDone(const Game& g);
void Format1GameEnds(const Game& g, int ending);
