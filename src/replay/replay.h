#pragma once
// Replays recorded and played back: the session at the one point where the
// game and pause screens take their frame's input (ReplayFrameInput), the
// check values every 600 frames and at the end. The records and
// their files are replay/replay_text.h.

#include <cstdint>

#include "field/game_state.h"
#include "replay/replay_text.h"

// The check value of g's field and play state as the rules see them
// (GameStateHash).
uint32_t ReplayStateCheck(const Game& g);
// What the replay's game took over from the one before it: the game it plays
// back starts from this.
GameCarry ReplayCarry(const Replay& replay);

// Recording.
// Whether games are recorded (main turns it on; tests choose).
extern int replayRecording;
// The last game recorded to its end, while the program runs.
extern Replay lastReplay;
extern int lastReplayKept;
// StartGame, before the first stage: begins recording (when on and not
// playing back) a game that takes over carry.
void ReplayGameStarts(const GameCarry& carry);
// In place of ReadFrameInput for the game and pause screens of game g:
// reads the frame's input and records it, or hands over the recorded one
// (a format-1 replay is played at the input seams below and its records kept).
void ReplayFrameInput(const Game& g, CInput* input, int readDevices, int (*lastEvent)(int button, int other),
                      FrameInput& frame);
// After each pass of the frame loop of game g and each frame of the pause screen over it.
void ReplayFrameDone(const Game& g);
// Called first thing in every ReplayFrameDone, recording or not, with its
// game; tests watch the frames here.
extern void (*replayFrameObserver)(const Game& g);
// The game loop ended game g (a ReplayEnding).
void ReplayGameEnds(const Game& g, int ending);

// Playback.
enum ReplayStopKey {
    ReplayStopOnAnyKey,  // the title's demo: any button or key
    ReplayStopOnStart,   // a watched replay: START (Escape)
};
// Sets up playing replay: its settings, its generator state, the seams
// (format 1: the input's memory of held buttons too). The caller then begins a game of its own
// (never the program's) from ReplayCarry(replay), runs it and ends with
// ReplayPlaybackEnds.
void ReplayPlaybackBegins(const Replay& replay, int stopKey);
// Puts back what ReplayPlaybackBegins changed.
void ReplayPlaybackEnds();
// A replay is being played back.
int ReplayPlaying();
// The playback should stop now: the watcher asked, it went wrong, or the window was closed.
int ReplayStopped();
// The watcher closed the window during playback.
int ReplayCloseSeen();
// Frame at which the playback first differed from the recording, or -1.
long ReplayDifferenceFrame();
// What differed, for the verifier's line.
const char* ReplayDifference();
// The playback came to the recorded end with every check value matching.
int ReplayPlayedThrough();
// After a format-1 replay played through (until the next playback begins):
// the same game in format 2 into converted, 0; else -1.
int ReplayConverted(Replay& converted);
