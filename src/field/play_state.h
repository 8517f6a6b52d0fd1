#pragma once
// The per-game record: the player, air, score, stage and the game's timers.
// StartGame gives it its starting values; the rules and drawing read it
// (as part of a Game, field/game_state.h).

// Room for the stage-passing message, "1000m Passing 999'59'99" and its NUL.
constexpr int StageMessageSize = 32;

// The way the player looks and digs. Replays and the trace carry the numbers.
enum Facing { FacingDown = 0, FacingUp = 1, FacingLeft = 2, FacingRight = 3 };

struct PlayState {
    // The player's movement, digging and climbing.
    int playerX;  // top-left corner in field pixels
    int playerY;
    int facing;  // a Facing
    int speedX;
    int speedY;
    int climbing;
    int climbPush;
    int digLatch;
    int digAnim;
    int stunTimer;
    int walkFrames;
    int fallFrames;
    // Air, score, depth and stages.
    int air;
    int airWait;
    int airCounter;
    int airRefill;
    int capsulesTaken;
    int score;
    int pendingScore;
    int scoreStep;
    int stage;
    int totalTime;
    char stageMessage[StageMessageSize];
    int stageMessageOn;
    int stageMessageFrames;
    int goalReached;
    int goalFrames;
    int gameOver;
    int gameOverFrames;
    int stunSprite;
    // The game loop.
    int paused;
    int airLossNotice;
    int airLossNoticeFrames;
    // The status display.
    int hudBlinkCounter;
    // For the statistics only; no rule reads it.
    int blocksDug;
};

// Frames the stage message and the air-loss notice stay up; their counts
// never pass these by more than one.
constexpr int StageMessageFrames = 300;
constexpr int AirLossNoticeFrames = 80;
// hudBlinkCounter starts again from 0 here, a whole number of the low-air
// warning's 12-frame blinks: counting on for ever would overflow in 414 days.
constexpr int HudBlinkWrap = 1200000000;
