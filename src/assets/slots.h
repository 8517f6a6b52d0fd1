#pragma once
// The sprite map: which picture sits in which slot of which bitmap set, and
// how big it must be. The drawing code draws by these names, the art
// generator writes the list files from the table and checks its pictures
// against it, and the tests fill and check the sets with it. No SDL here, so
// that the generator, a tool of the build machine, can read it too.

// The bitmap sets of the same names (otherBitmaps is spare: nothing is drawn from it).
enum SpriteSet { SpriteSetBlock, SpriteSetChara, SpriteSetPlayer, SpriteSetPause };

// ---- blockBitmaps ----
// The 4 x 4 join-tile sheet of each joining kind sits in the slot of the
// kind's number: KindColour0 to KindColour3, then KindCheckpoint.
constexpr int FirstJoinSheetSlot = 0;
constexpr int HardBlockSlot = 5;  // + hits taken, 0 to 4
constexpr int HardBlockStages = 5;
constexpr int AirCapsuleSlot = 20;

// ---- charaBitmaps ----
constexpr int TitlePictureSlot = 50;
constexpr int ScorePageSlot = 51;
constexpr int TitleTileSlot = 52;  // the scrolling background of the title, rankings and name entry
constexpr int NameFrameSlot = 53;  // over the name entry's character strip
constexpr int TimePageSlot = 54;
constexpr int FirstChoiceSlot = 60;  // + choice: start, practice, rankings, options, how to play, leave
constexpr int ChoiceCount = 6;
constexpr int GameOverBannerSlot = 70;
constexpr int GoalBannerSlot = 72;
constexpr int PanelSlot = 100;
constexpr int ShaftStripSlot = 102;  // tiled down the field's backdrop
constexpr int GaugeSlot = 103;
constexpr int FirstVanishSlot = 104;  // a vanishing block counts down to the last
constexpr int LastVanishSlot = 109;   // also the last frame of a burst
constexpr int AirLossSlot = 110;
constexpr int LowAirSlot = 111;
constexpr int CheckpointSignSlot = 120;  // + stage, one sign for each of the ten
constexpr int CheckpointSignCount = 10;

// ---- playerBitmaps ----
// A facing's poses start at its base: the stance, two dig frames, then (for
// left and right) the two bumps, and four walk frames from the base + 5.
constexpr int PoseDownSlot = 10;
constexpr int PoseUpSlot = 20;
constexpr int PoseRightSlot = 30;
constexpr int PoseLeftSlot = 40;
constexpr int PoseWalkOffset = 5;
constexpr int PoseWalkFrames = 4;
// Bumped by a wall and pushed back: hit from behind or in front.
constexpr int StunRightBehindSlot = 33;
constexpr int StunRightFrontSlot = 34;
constexpr int StunLeftBehindSlot = 43;
constexpr int StunLeftFrontSlot = 44;
constexpr int LostFirstSlot = 100;
constexpr int LostSecondSlot = 101;
constexpr int FallFirstSlot = 110;  // falling alternates between two
constexpr int FallSecondSlot = 111;

// ---- pauseBitmaps ----
constexpr int PausePictureSlot = 0;

// Sizes the drawing depends on.
constexpr int BlockPictureSize = 24;              // one cell
constexpr int JoinSheetSize = 96;                 // 4 x 4 cells
constexpr int PoseSize = 36;                      // drawn 6 pixels left of and above the player's cell
constexpr int PageWidth = 320, PageHeight = 240;  // the whole screen
constexpr int TitleTileSize = 32;
// The title's menu, inside the box the title picture draws for it: each
// choice's picture at x TitleChoiceX (plus the wobble), rows 18 apart.
constexpr int TitleChoiceX = 60, TitleFirstChoiceY = 126, TitleChoiceSpacing = 18;
constexpr int TitleChoiceWidth = 200;
constexpr int PanelWidth = 104, PanelHeight = 240;
constexpr int ShaftStripWidth = 216, ShaftStripHeight = 24;
constexpr int GaugeWidth = 50, GaugeHeight = 16;  // full at 100 air, a pixel for two
constexpr int SignWidth = 150;                    // centred in the shaft at x 33
constexpr int PauseWidth = 150, PauseHeight = 42;

// One slot's picture: its size lies between the least and the most, equal
// where the drawing depends on it exactly, else a limit that keeps it where
// it is drawn.
struct SpriteSlot {
    SpriteSet set;
    int slot;
    int minWidth, minHeight, maxWidth, maxHeight;
    bool opaque;       // drawn as a backdrop: no transparent colour
    const char* file;  // the picture the art generator draws for it
    const char* what;
};

#define DELVO_EXACT(w, h) w, h, w, h
#define DELVO_WITHIN(w, h) 1, 1, w, h
#define DELVO_SHEET(slot, file, what) \
    { SpriteSetBlock, slot, DELVO_EXACT(JoinSheetSize, JoinSheetSize), false, file, what }
#define DELVO_CELL(set, slot, file, what) \
    { set, slot, DELVO_EXACT(BlockPictureSize, BlockPictureSize), false, file, what }
#define DELVO_PAGE(slot, file, what) \
    { SpriteSetChara, slot, DELVO_EXACT(PageWidth, PageHeight), false, file, what }
#define DELVO_SIGN(stage, file, what) \
    { SpriteSetChara, CheckpointSignSlot + stage, SignWidth, 1, SignWidth, 28, false, file, what }
#define DELVO_POSE(slot, file, what) \
    { SpriteSetPlayer, slot, DELVO_EXACT(PoseSize, PoseSize), false, file, what }

constexpr SpriteSlot SpriteSlots[] = {
    DELVO_SHEET(FirstJoinSheetSlot + 0, "block_red.bmp", "colour 0 join tiles"),
    DELVO_SHEET(FirstJoinSheetSlot + 1, "block_blue.bmp", "colour 1 join tiles"),
    DELVO_SHEET(FirstJoinSheetSlot + 2, "block_green.bmp", "colour 2 join tiles"),
    DELVO_SHEET(FirstJoinSheetSlot + 3, "block_gold.bmp", "colour 3 join tiles"),
    DELVO_SHEET(FirstJoinSheetSlot + 4, "block_checkpoint.bmp", "checkpoint join tiles"),
    DELVO_CELL(SpriteSetBlock, HardBlockSlot + 0, "hard0.bmp", "hard block, whole"),
    DELVO_CELL(SpriteSetBlock, HardBlockSlot + 1, "hard1.bmp", "hard block, 1 hit"),
    DELVO_CELL(SpriteSetBlock, HardBlockSlot + 2, "hard2.bmp", "hard block, 2 hits"),
    DELVO_CELL(SpriteSetBlock, HardBlockSlot + 3, "hard3.bmp", "hard block, 3 hits"),
    DELVO_CELL(SpriteSetBlock, HardBlockSlot + 4, "hard4.bmp", "hard block, 4 hits"),
    DELVO_CELL(SpriteSetBlock, AirCapsuleSlot, "capsule.bmp", "air capsule"),

    DELVO_PAGE(TitlePictureSlot, "title.bmp", "title picture"),
    DELVO_PAGE(ScorePageSlot, "rank_score.bmp", "score ranking page"),
    {SpriteSetChara, TitleTileSlot, DELVO_EXACT(TitleTileSize, TitleTileSize), true, "title_tile.bmp",
     "title background tile"},
    DELVO_PAGE(NameFrameSlot, "name_frame.bmp", "name entry frame"),
    DELVO_PAGE(TimePageSlot, "rank_time.bmp", "time ranking page"),
    // At TitleChoiceX with a wobble of up to +10, rows 18 apart.
    {SpriteSetChara, FirstChoiceSlot + 0, DELVO_WITHIN(TitleChoiceWidth, 18), false, "menu_start.bmp",
     "menu: start"},
    {SpriteSetChara, FirstChoiceSlot + 1, DELVO_WITHIN(TitleChoiceWidth, 18), false, "menu_practice.bmp",
     "menu: practice"},
    {SpriteSetChara, FirstChoiceSlot + 2, DELVO_WITHIN(TitleChoiceWidth, 18), false, "menu_ranking.bmp",
     "menu: rankings"},
    {SpriteSetChara, FirstChoiceSlot + 3, DELVO_WITHIN(TitleChoiceWidth, 18), false, "menu_options.bmp",
     "menu: options"},
    {SpriteSetChara, FirstChoiceSlot + 4, DELVO_WITHIN(TitleChoiceWidth, 18), false, "menu_how_to_play.bmp",
     "menu: how to play"},
    {SpriteSetChara, FirstChoiceSlot + 5, DELVO_WITHIN(TitleChoiceWidth, 18), false, "menu_exit.bmp",
     "menu: leave"},
    // Within the 154 pixels of the shaft right of x 31.
    {SpriteSetChara, GameOverBannerSlot, DELVO_WITHIN(154, 120), false, "gameover.bmp", "game-over banner"},
    {SpriteSetChara, GoalBannerSlot, DELVO_WITHIN(154, 120), false, "goal.bmp", "goal banner"},
    {SpriteSetChara, PanelSlot, DELVO_EXACT(PanelWidth, PanelHeight), true, "panel.bmp", "status panel"},
    {SpriteSetChara, ShaftStripSlot, DELVO_EXACT(ShaftStripWidth, ShaftStripHeight), true, "shaft.bmp",
     "shaft wall strip"},
    {SpriteSetChara, GaugeSlot, DELVO_EXACT(GaugeWidth, GaugeHeight), true, "gauge.bmp", "air gauge bar"},
    DELVO_CELL(SpriteSetChara, FirstVanishSlot + 0, "vanish0.bmp", "vanish, first frame"),
    DELVO_CELL(SpriteSetChara, FirstVanishSlot + 1, "vanish1.bmp", "vanish / burst"),
    DELVO_CELL(SpriteSetChara, FirstVanishSlot + 2, "vanish2.bmp", "vanish / burst"),
    DELVO_CELL(SpriteSetChara, FirstVanishSlot + 3, "vanish3.bmp", "vanish / burst"),
    DELVO_CELL(SpriteSetChara, FirstVanishSlot + 4, "vanish4.bmp", "vanish / burst"),
    DELVO_CELL(SpriteSetChara, LastVanishSlot, "vanish5.bmp", "vanish, last frame"),
    // Notices on the shaft, at (58, 160) and (33, 25), inside the 216 pixels of the field.
    {SpriteSetChara, AirLossSlot, DELVO_WITHIN(158, 80), false, "notice_air.bmp", "20 air lost notice"},
    {SpriteSetChara, LowAirSlot, DELVO_WITHIN(183, 60), false, "warn_air.bmp", "low-air warning"},
    // At field x 33 over the checkpoint rows, centred in the shaft.
    DELVO_SIGN(0, "sign100.bmp", "checkpoint sign 100 m"),
    DELVO_SIGN(1, "sign200.bmp", "checkpoint sign 200 m"),
    DELVO_SIGN(2, "sign300.bmp", "checkpoint sign 300 m"),
    DELVO_SIGN(3, "sign400.bmp", "checkpoint sign 400 m"),
    DELVO_SIGN(4, "sign500.bmp", "checkpoint sign 500 m"),
    DELVO_SIGN(5, "sign600.bmp", "checkpoint sign 600 m"),
    DELVO_SIGN(6, "sign700.bmp", "checkpoint sign 700 m"),
    DELVO_SIGN(7, "sign800.bmp", "checkpoint sign 800 m"),
    DELVO_SIGN(8, "sign900.bmp", "checkpoint sign 900 m"),
    DELVO_SIGN(9, "sign1000.bmp", "checkpoint sign 1000 m"),

    DELVO_POSE(PoseDownSlot + 0, "down_stand.bmp", "facing down"),
    DELVO_POSE(PoseDownSlot + 1, "down_dig1.bmp", "digging down, wind-up"),
    DELVO_POSE(PoseDownSlot + 2, "down_dig2.bmp", "digging down, strike"),
    DELVO_POSE(PoseDownSlot + 5, "down_walk1.bmp", "walking, facing down"),
    DELVO_POSE(PoseDownSlot + 6, "down_walk2.bmp", "walking, facing down"),
    DELVO_POSE(PoseDownSlot + 7, "down_walk3.bmp", "walking, facing down"),
    DELVO_POSE(PoseDownSlot + 8, "down_walk4.bmp", "walking, facing down"),
    DELVO_POSE(PoseUpSlot + 0, "up_stand.bmp", "facing up"),
    DELVO_POSE(PoseUpSlot + 1, "up_dig1.bmp", "digging up, wind-up"),
    DELVO_POSE(PoseUpSlot + 2, "up_dig2.bmp", "digging up, strike"),
    DELVO_POSE(PoseUpSlot + 5, "up_walk1.bmp", "walking, facing up"),
    DELVO_POSE(PoseUpSlot + 6, "up_walk2.bmp", "walking, facing up"),
    DELVO_POSE(PoseUpSlot + 7, "up_walk3.bmp", "walking, facing up"),
    DELVO_POSE(PoseUpSlot + 8, "up_walk4.bmp", "walking, facing up"),
    DELVO_POSE(PoseRightSlot + 0, "right_stand.bmp", "facing right"),
    DELVO_POSE(PoseRightSlot + 1, "right_dig1.bmp", "digging right, wind-up"),
    DELVO_POSE(PoseRightSlot + 2, "right_dig2.bmp", "digging right, strike"),
    DELVO_POSE(StunRightBehindSlot, "right_stun_back.bmp", "facing right, bumped from behind"),
    DELVO_POSE(StunRightFrontSlot, "right_stun_front.bmp", "facing right, bumped in front"),
    DELVO_POSE(PoseRightSlot + 5, "right_walk1.bmp", "walking right"),
    DELVO_POSE(PoseRightSlot + 6, "right_walk2.bmp", "walking right"),
    DELVO_POSE(PoseRightSlot + 7, "right_walk3.bmp", "walking right"),
    DELVO_POSE(PoseRightSlot + 8, "right_walk4.bmp", "walking right"),
    DELVO_POSE(PoseLeftSlot + 0, "left_stand.bmp", "facing left"),
    DELVO_POSE(PoseLeftSlot + 1, "left_dig1.bmp", "digging left, wind-up"),
    DELVO_POSE(PoseLeftSlot + 2, "left_dig2.bmp", "digging left, strike"),
    DELVO_POSE(StunLeftBehindSlot, "left_stun_back.bmp", "facing left, bumped from behind"),
    DELVO_POSE(StunLeftFrontSlot, "left_stun_front.bmp", "facing left, bumped in front"),
    DELVO_POSE(PoseLeftSlot + 5, "left_walk1.bmp", "walking left"),
    DELVO_POSE(PoseLeftSlot + 6, "left_walk2.bmp", "walking left"),
    DELVO_POSE(PoseLeftSlot + 7, "left_walk3.bmp", "walking left"),
    DELVO_POSE(PoseLeftSlot + 8, "left_walk4.bmp", "walking left"),
    DELVO_POSE(LostFirstSlot, "lost1.bmp", "lost, first pose"),
    DELVO_POSE(LostSecondSlot, "lost2.bmp", "lost, second pose"),
    DELVO_POSE(FallFirstSlot, "fall1.bmp", "falling"),
    DELVO_POSE(FallSecondSlot, "fall2.bmp", "falling"),

    // Over the whole dimmed screen at (85, 99).
    {SpriteSetPause, PausePictureSlot, DELVO_EXACT(PauseWidth, PauseHeight), false, "pause.bmp",
     "pause picture"},
};

#undef DELVO_POSE
#undef DELVO_SIGN
#undef DELVO_PAGE
#undef DELVO_CELL
#undef DELVO_SHEET
#undef DELVO_WITHIN
#undef DELVO_EXACT

constexpr int SpriteSlotCount = sizeof SpriteSlots / sizeof SpriteSlots[0];
