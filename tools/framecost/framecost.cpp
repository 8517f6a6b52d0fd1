// What one frame costs, in instructions: seeded headless games with a
// scripted player, the worst fields we know of, and the title, ranking and
// name-entry screens, each frame measured on its own under callgrind.
//
//   framecost run [quick] [whole]
//                           play every scenario; under callgrind each frame
//                           is one dump, or with "whole" one profile of it all
//                           (for callgrind_annotate)
//   framecost report DIR    read the dumps in DIR and print the table
//   framecost shots DIR     (no callgrind) draw fixed frames of the title,
//                           play, pause and rankings into DIR as BMPs
//
// Run from the run folder (build/run); tools/framecost/framecost.sh does it all.
// Game frames are driven here as the game loop drives them; after each one
// the same frame's blit floor is measured on its own: the backdrop, one 24x24
// keyed blit per visible block, the panel and the copy to the display, all in
// the display's own format; and apart from it the sprites the floor leaves
// out (the player, the bursts), one such keyed blit each.

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "assets/slots.h"
#include "field/field.h"
#include "field/game_state.h"
#include "field/join_masks.h"
#include "field/play_state.h"
#include "field/stage.h"
#include "field/start_area.h"
#include "frame/pacing.h"
#include "game/air_and_score.h"
#include "game/game_loop.h"
#include "input/events.h"
#include "input/input.h"
#include "platform/display.h"
#include "ranking/ranking.h"
#include "ranking/results.h"
#include "render/backdrop.h"
#include "render/field_view.h"
#include "render/hud.h"
#include "screens/game_screen.h"
#include "screens/name_entry.h"
#include "screens/ranking_screen.h"
#include "screens/title_screen.h"
#include "settings/settings.h"
#include "shell/startup.h"

#include <dirent.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define DUMP_FRAME(label) CALLGRIND_DUMP_STATS_AT(label)
#else
#define DUMP_FRAME(label) ((void)(label))
#endif

namespace {

// ---- the scripted world: clock, input, random draws ----

int64_t fakeMicros = 0;
char frameLabel[96] = "start";
bool dumping = false;

void DumpFrame() {
    if (dumping) DUMP_FRAME(frameLabel);
}

// The first frame after a reset that has not ended yet, its clock read
// before it (a wait as a screen opens).
bool firstFrameOpen = false;

// The pacer's clock only moves when the pacer waits, so every wait is a
// frame boundary: the frame is dumped there. The first frame after a reset
// does not wait: it ends at its first reading of the clock, or, when the
// clock was read before it, at its own reading.
PacerTime FakeClock() {
    if (!framePacer.timeBaseTaken) {
        DumpFrame();
        firstFrameOpen = framePacer.firstFrame != 0;
    } else if (firstFrameOpen && !framePacer.firstFrame) {
        DumpFrame();
        firstFrameOpen = false;
    }
    return {fakeMicros / 1000000, fakeMicros % 1000000};
}

void FakeIdle(uint32_t remaining) {
    DumpFrame();
    fakeMicros += remaining;
}

uint32_t seed = 1;
uint32_t NextRandom() {
    seed = seed * 1103515245u + 12345u;
    return seed >> 1;
}
int FieldRandom() {
    return static_cast<int>(NextRandom() % 2147483647u);
}

// What the scripted player holds down in the current frame.
enum Hold { HoldNothing, HoldDown, HoldLeft, HoldRight, HoldUp };
struct Script {
    uint32_t state = 7;
    int hold = HoldDown;
    int holdFrames = 0;
    bool dig = false;
    // Screens: steps pressed one frame each after waiting, and the name the
    // frames after the press are counted under.
    struct Step {
        int wait, control;  // an InputIndex, or -1 for none
        const char* label;
    };
    std::vector<Step> steps;
    size_t step = 0;
    int wait = 0;
    bool screens = false;
} script;

uint32_t ScriptRandom() {
    script.state = script.state * 1664525u + 1013904223u;
    return script.state >> 8;
}

// A player that mostly digs down, now and then walks a while to one side
// (climbing what it pushes against) and digs sideways.
void PlayerDevices(InputDevices* d) {
    if (script.holdFrames-- <= 0) {
        static const int holds[] = {HoldDown, HoldDown, HoldDown, HoldLeft, HoldRight, HoldNothing, HoldUp};
        script.hold = holds[ScriptRandom() % 7];
        script.holdFrames = 4 + static_cast<int>(ScriptRandom() % 30);
    }
    static const int controls[] = {-1, InputDown, InputLeft, InputRight, InputUp};
    if (script.hold) HoldInput(d, controls[script.hold]);
    script.dig = !script.dig && ScriptRandom() % 3 != 0;
    if (script.dig) HoldInput(d, InputB);
}

// The screens: each step waits its frames, then holds its control for one frame.
void ScreenDevices(InputDevices* d) {
    if (script.step >= script.steps.size()) return;
    const Script::Step& s = script.steps[script.step];
    if (script.wait < s.wait) {
        ++script.wait;
        return;
    }
    if (s.control >= 0) HoldInput(d, s.control);
    snprintf(frameLabel, sizeof frameLabel, "screen %s", s.label);
    script.wait = 0;
    ++script.step;
}

void ScriptedDevices(const CInput*, InputDevices* devices) {
    memset(devices, 0, sizeof *devices);
    if (script.screens)
        ScreenDevices(devices);
    else
        PlayerDevices(devices);
}

// ---- the blit floor ----

SDL_Surface* floorBlock = nullptr;  // a keyed 24x24 picture in the display format
SDL_Surface* floorPanel = nullptr;  // an opaque 104x240 picture in the display format
// What the floor blits onto: surfaces like screen_back and the display, of
// its own, so that the game's picture (which is only drawn again where it
// changed) is left as the game frame left it.
SDL_Surface* floorBack = nullptr;
SDL_Surface* floorFront = nullptr;

SDL_Surface* DisplayFormatSurface(int w, int h, bool keyed) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 90, 120, 200));
    if (keyed) {
        SDL_Rect corner = {0, 0, 6, 6};
        SDL_FillRect(s, &corner, SDL_MapRGB(s->format, 255, 0, 255));
        SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, 255, 0, 255));
    }
    return s;
}

__attribute__((noinline)) void BlitFloor() {
    const int playerY = playState.playerY;
    BlitAt(fieldBackground, floorBack, 0, (-(playerY >> 1)) % CellSize);
    const int firstRow = playerY / CellSize - 4;
    for (int row = firstRow; row <= firstRow + 10; ++row) {
        if (row < 0 || row >= FieldRows) continue;
        for (int column = 0; column < FieldColumns; ++column)
            if (CellAt(column, row).kind != KindEmpty)
                BlitAt(floorBlock, floorBack, CellSize * column, CellSize * row - playerY + CameraPlayerY);
    }
    BlitAt(floorPanel, floorBack, 216, 0);
    BlitAt(floorBack, floorFront, settings.tvOffsetX, settings.tvOffsetY);
}

// The sprites that the floor leaves out, each as one keyed 24x24 blit: the
// player and the bursts drawn this frame (a burst still active after
// DrawBursts was drawn; the others it put out).
__attribute__((noinline)) void BlitSprites() {
    BlitAt(floorBlock, floorBack, playState.playerX, CameraPlayerY);
    for (const Burst& burst : bursts)
        if (burst.active)
            BlitAt(floorBlock, floorBack, CellSize * burst.column,
                   CellSize * burst.row - playState.playerY + CameraPlayerY);
}

// ---- scenarios ----

// Whatever was done since the last frame (setting a scenario up) is dumped
// under a name of its own.
void DumpSetup() {
    snprintf(frameLabel, sizeof frameLabel, "setup");
    DumpFrame();
}

int RunFrames(const char* name, int frames, bool restartWhenOver) {
    DumpSetup();
    int played = 0;
    for (int frame = 0; frame < frames; ++frame) {
        snprintf(frameLabel, sizeof frameLabel, "game %s %d", name, frame);
        if (!PlayGameFrame(game)) {
            if (!restartWhenOver) break;
            StartGame(game, TakeGameCarry(game));
            continue;
        }
        StepLowAirWarning(game);
        StepBursts(game);
        DrawGameScreen(game);
        PresentFrame();  // the frame is dumped in its wait
        AdvanceGameClock(gameClock);
        snprintf(frameLabel, sizeof frameLabel, "floor %s %d", name, frame);
        BlitFloor();
        DumpFrame();
        snprintf(frameLabel, sizeof frameLabel, "sprites %s %d", name, frame);
        BlitSprites();
        DumpFrame();
        ++played;
    }
    return played;
}

void NewGame(uint32_t gameSeed) {
    DumpSetup();  // the setting up below goes with it, not with the last frame
    seed = gameSeed;
    script.state = gameSeed * 7 + 1;
    script.holdFrames = 0;
    script.screens = false;
    StartGame(game, TakeGameCarry(game));
    ResetFramePacer();
    WaitFrame();
}

void Settle(int frames) {
    const bool was = dumping;
    dumping = false;
    for (int i = 0; i < frames; ++i) {
        PlayGameFrame(game);
        StepLowAirWarning(game);
        StepBursts(game);
        DrawGameScreen(game);
        PresentFrame();
    }
    dumping = was;
}

void FromTheTop(uint32_t gameSeed, int frames) {
    NewGame(gameSeed);
    char name[32];
    snprintf(name, sizeof name, "top-s%u", gameSeed);
    RunFrames(name, frames, true);
}

// As the whole-game tests do: the player put near the bottom of a stage, in
// a column dug open above it.
void NearTheBottom(int stage, int frames) {
    NewGame(100 + stage);
    PlayState& p = playState;
    p.stage = stage;
    p.airWait = settings.airDecreaseWait - stage * settings.airDownSpeed;
    GenerateStage(field, stage);
    const int column = stage % FieldColumns;
    const int row = 85 + stage % 10;
    for (int r = 0; r <= row; ++r) CellAt(column, r).kind = KindEmpty;
    p.playerX = column * CellSize;
    p.playerY = row * CellSize;
    p.fallFrames = 0;
    Settle(8);
    char name[32];
    snprintf(name, sizeof name, "deep%d", stage);
    RunFrames(name, frames, false);
}

// 945 blocks of one colour, dug at once from the top.
void DigOneColour() {
    NewGame(300);
    for (int column = 0; column < FieldColumns; ++column)
        for (int row = 0; row < FieldRows; ++row) {
            Cell& cell = CellAt(column, row);
            cell.kind = row >= 1 && row <= 105 ? KindColour0 : row == 0 ? KindEmpty : KindColour1;
            cell.state = StateStill;
            cell.shakeTimer = 0;
            cell.removedByPlayer = 0;
        }
    PlayState& p = playState;
    p.playerX = 4 * CellSize;
    p.playerY = 0;
    p.facing = FacingDown;
    p.fallFrames = 0;
    script.hold = HoldNothing;
    script.holdFrames = 1000000;
    script.dig = false;  // the first frame digs
    RunFrames("dig945", 24, false);
}

// The lower half of a stage emptied: the upper 450 blocks fall together.
void LowerHalfFalls(int stage) {
    NewGame(400 + stage);
    GenerateStage(field, stage);
    for (int column = 0; column < FieldColumns; ++column)
        for (int row = 55; row < FieldRows; ++row) {
            Cell& cell = CellAt(column, row);
            cell.kind = KindEmpty;
            cell.state = StateStill;
            cell.removedByPlayer = 0;
        }
    PlayState& p = playState;
    p.playerX = 0;
    p.playerY = 4 * CellSize;
    p.fallFrames = 0;
    script.hold = HoldNothing;
    script.holdFrames = 1000000;
    script.dig = true;
    char name[32];
    snprintf(name, sizeof name, "fall450-stage%d", stage);
    RunFrames(name, 240, false);
}

// Title, rankings (both pages), back to the title, leave.
void Screens(const char* folder) {
    char path[512];
    snprintf(path, sizeof path, "%s/delvo.scr", folder);
    LoadRanking(scoreRanking, path);
    snprintf(path, sizeof path, "%s/delvotime.scr", folder);
    LoadRanking(timeRanking, path);
    script.screens = true;
    script.step = 0;
    script.wait = 0;
    // RANKING is the menu's third line, EXIT its sixth.
    script.steps = {{0, -1, "title"},          {60, InputDown, "title"},    {20, InputDown, "title"},
                    {20, InputB, "ranking"},   {30, InputRight, "ranking"}, {50, InputLeft, "ranking"},
                    {45, InputB, "title"},     {30, InputDown, "title"},    {20, InputDown, "title"},
                    {20, InputDown, "title"},  {20, InputDown, "title"},    {20, InputDown, "title"},
                    {20, InputB, "title fade"}};
    DumpSetup();
    snprintf(frameLabel, sizeof frameLabel, "screen title fade");
    RunTitleScreen();

    script.step = 0;
    script.wait = 0;
    script.steps = {{20, InputRight, "name entry"}, {10, InputB, "name entry"},
                    {10, InputRight, "name entry"}, {10, InputB, "name entry"},
                    {10, InputA, "name entry"},     {10, InputB, "name entry"},
                    {20, InputX, "name entry"}};
    NameEntryState& e = nameEntry;
    strcpy(e.entryName, "___");
    e.entryLength = 0;
    e.charCursor = 0;
    e.scoreRow = 3;
    e.timeRow = RankingTableRows;
    e.entryScore = 1234;
    e.entryDepth = 99;
    e.entryTime = 1000000;
    DumpSetup();
    snprintf(frameLabel, sizeof frameLabel, "screen name entry");
    RunNameEntry();
}

void Setup() {
    ResetSettings();
    LoadSettings();
    strcpy(settings.soundDriver, "nosound");
    settings.fullscreen = 0;
    pacerClock = FakeClock;
    pacerIdle = FakeIdle;
    StartUp();
    LoadAssets();
    randomSource = FieldRandom;
    inputReadDevices = ScriptedDevices;
    floorBlock = DisplayFormatSurface(CellSize, CellSize, true);
    floorPanel = DisplayFormatSurface(104, 240, false);
    // The game shows its title before any game frame: SDL's first present,
    // which sets up the renderer, is no game frame's.
    if (screen_front) SDL_UpdateRect(screen_front, 0, 0, 0, 0);
    // As the game's own pictures are at load time: their first blit is no frame's.
    floorBack = CreateWorkSurface(ScreenWidth, ScreenHeight);
    floorFront = CreateWorkSurface(screen_front ? screen_front->w : ScreenWidth,
                                   screen_front ? screen_front->h : ScreenHeight);
    PrepareBlit(floorBlock, floorBack);
    PrepareBlit(floorPanel, floorBack);
    PrepareBlit(fieldBackground, floorBack);
    PrepareBlit(floorBack, floorFront);
}

int Run(bool quick, bool whole) {
    Setup();
    char folder[] = "/tmp/framecost-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    dumping = !whole;
    const int top = quick ? 150 : 600;
    const int deep = quick ? 60 : 200;
    // FRAMECOST_ONLY=deep5 (say) plays that scenario alone, to profile it.
    const char* only = getenv("FRAMECOST_ONLY");
    auto wanted = [only](const char* name) { return !only || strstr(name, only) || strstr(only, name); };
    if (wanted("top")) {
        FromTheTop(1, top);
        FromTheTop(2, top);
    }
    for (int stage = 0; stage < 10; ++stage) {
        char name[16];
        snprintf(name, sizeof name, "deep%d", stage);
        if (wanted(name)) NearTheBottom(stage, deep);
    }
    if (wanted("dig945")) DigOneColour();
    if (wanted("fall450")) {
        LowerHalfFalls(0);
        LowerHalfFalls(4);
    }
    if (wanted("screens")) Screens(folder);
    snprintf(frameLabel, sizeof frameLabel, "end");
    DumpFrame();
    dumping = false;
    std::string rm = std::string("rm -rf ") + folder;
    if (system(rm.c_str()) != 0) return 1;
    return 0;
}

// ---- fixed frames as pictures ----

void Shoot(const char* dir, const char* name) {
    char path[512];
    snprintf(path, sizeof path, "%s/%s.bmp", dir, name);
    SDL_SaveBMP(screen_back, path);
}

int Shots(const char* dir) {
    Setup();
    char folder[] = "/tmp/framecost-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    char path[512];
    snprintf(path, sizeof path, "%s/delvo.scr", folder);
    LoadRanking(scoreRanking, path);
    snprintf(path, sizeof path, "%s/delvotime.scr", folder);
    LoadRanking(timeRanking, path);

    for (int i = 0; i < 7; ++i) ScrollTitleBackground();
    DrawTitleBackground();
    CBmpsDraw(charaBitmaps, screen_back, TitlePictureSlot, 0, 0);
    for (int choice = 0; choice < ChoiceCount; ++choice)
        CBmpsDraw(charaBitmaps, screen_back, FirstChoiceSlot + choice,
                  TitleChoiceX + (choice == 1 ? TitleWobble(7) : 0),
                  TitleFirstChoiceY + TitleChoiceSpacing * choice);
    Shoot(dir, "title");

    NewGame(5);
    for (int frame = 0; frame < 400; ++frame) {
        PlayGameFrame(game);
        StepLowAirWarning(game);
        StepBursts(game);
        DrawGameScreen(game);
        if (frame == 150 || frame == 399) Shoot(dir, frame == 150 ? "play" : "play-later");
    }
    DarkenScreenBack(64);
    CBmpsDraw(pauseBitmaps, screen_back, PausePictureSlot, 85, 99);
    Shoot(dir, "pause");

    NearTheBottom(3, 0);
    for (int frame = 0; frame < 120; ++frame) {
        PlayGameFrame(game);
        StepLowAirWarning(game);
        StepBursts(game);
        DrawGameScreen(game);
    }
    Shoot(dir, "deep");

    RankingLines lines;
    FormatRankingLines(lines);
    DrawTitleBackground();
    CBmpsDraw(charaBitmaps, screen_back, ScorePageSlot, -120, 0);
    CBmpsDraw(charaBitmaps, screen_back, TimePageSlot, 200, 0);
    for (int i = 0; i < 10; ++i) {
        CffontDraw(font, lines.score[i], screen_back, -55, 75 + 12 * i);
        CffontDraw(font, lines.time[i], screen_back, 265, 75 + 12 * i);
    }
    Shoot(dir, "rankings");
    std::string rm = std::string("rm -rf ") + folder;
    return system(rm.c_str()) != 0;
}

// ---- the report ----

struct Dump {
    std::string label;
    int64_t total = 0;
    std::map<std::string, int64_t> inclusive;  // by callee, over all its callers
    std::map<std::string, int64_t> calls;
    int64_t allocations = 0;       // calls of malloc and its kin, from anywhere but the music library
    int64_t musicAllocations = 0;  // from libmikmod (a module loaded on entering a screen)
};

bool IsAllocator(const std::string& name) {
    return name == "malloc" || name == "calloc" || name == "realloc" || name.rfind("operator new", 0) == 0;
}

// Reads one callgrind dump: the trigger's label, the total, and for every
// called function the cost of its calls (their inclusive cost) and how often.
bool ReadDump(const std::string& path, Dump& d) {
    FILE* f = fopen(path.c_str(), "r");
    if (!f) return false;
    std::map<std::string, std::string> names, objects;  // "(12)" -> name
    char line[8192];
    std::string callee, object;
    bool costOfCall = false;
    auto lookUp = [](std::map<std::string, std::string>& table, const char* text) {
        std::string s = text;
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        if (!s.empty() && s[0] == '(') {
            size_t close = s.find(')');
            std::string id = s.substr(0, close + 1);
            if (close + 1 < s.size()) table[id] = s.substr(close + 2);
            return table[id];
        }
        return s;
    };
    auto nameOf = [&](const char* text) { return lookUp(names, text); };
    while (fgets(line, sizeof line, f)) {
        if (costOfCall) {
            costOfCall = false;
            const char* space = strchr(line, ' ');
            if (space) d.inclusive[callee] += strtoll(space + 1, nullptr, 10);
            continue;
        }
        if (!strncmp(line, "desc: Trigger: Client Request: ", 31)) {
            d.label = line + 31;
            while (!d.label.empty() && d.label.back() == '\n') d.label.pop_back();
        } else if (!strncmp(line, "totals: ", 8)) {
            d.total = strtoll(line + 8, nullptr, 10);
        } else if (!strncmp(line, "cfn=", 4)) {
            callee = nameOf(line + 4);
        } else if (!strncmp(line, "calls=", 6)) {
            const int64_t n = strtoll(line + 6, nullptr, 10);
            d.calls[callee] += n;
            if (IsAllocator(callee))
                (object.find("mikmod") != std::string::npos ? d.musicAllocations : d.allocations) += n;
            costOfCall = true;
        } else if (!strncmp(line, "ob=", 3)) {
            object = lookUp(objects, line + 3);
        } else if (!strncmp(line, "cob=", 4)) {
            lookUp(objects, line + 4);
        } else if (!strncmp(line, "fn=", 3)) {
            nameOf(line + 3);
        }
    }
    fclose(f);
    return true;
}

int64_t Incl(const Dump& d, const char* prefix) {
    int64_t sum = 0;
    const size_t n = strlen(prefix);
    for (const auto& [name, cost] : d.inclusive)
        if (name.compare(0, n, prefix) == 0 && (name.size() == n || name[n] == '(' || name[n] == '\''))
            sum += cost;
    return sum;
}

int64_t Calls(const Dump& d, const char* prefix) {
    int64_t sum = 0;
    const size_t n = strlen(prefix);
    for (const auto& [name, count] : d.calls)
        if (name.compare(0, n, prefix) == 0 && (name.size() == n || name[n] == '(')) sum += count;
    return sum;
}

struct Column {
    std::vector<double> v;
    void Add(double x) { v.push_back(x); }
    double At(double q) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        size_t i = static_cast<size_t>(q * (v.size() - 1) + 0.5);
        return v[std::min(i, v.size() - 1)];
    }
};

void Row(const char* name, Column& c, const char* unit = "K") {
    const double div = unit[0] == 'K' ? 1e3 : 1.0;
    printf("| %-40s | %9.1f | %9.1f | %9.1f |\n", name, c.At(0.5) / div, c.At(0.99) / div, c.At(1.0) / div);
}

int Report(const char* dir) {
    DIR* d = opendir(dir);
    if (!d) return 1;
    std::vector<std::string> files;
    while (dirent* e = readdir(d))
        if (strncmp(e->d_name, "callgrind.out", 13) == 0) files.push_back(std::string(dir) + "/" + e->d_name);
    closedir(d);
    std::map<std::string, Dump> floors, sprites;  // by "scenario frame"
    std::vector<Dump> games, screens;
    for (const std::string& file : files) {
        Dump dump;
        if (!ReadDump(file, dump)) continue;
        if (dump.label.rfind("game ", 0) == 0)
            games.push_back(dump);
        else if (dump.label.rfind("floor ", 0) == 0)
            floors[dump.label.substr(6)] = dump;
        else if (dump.label.rfind("sprites ", 0) == 0)
            sprites[dump.label.substr(8)] = dump;
        else if (dump.label.rfind("screen ", 0) == 0)
            screens.push_back(dump);
    }

    // Own work: everything but SDL's present, the music (fed every frame, and
    // loaded when a screen opens or a game starts) and the frame wait.
    auto music = [](const Dump& g) {
        return Incl(g, "UpdateMusic") + Incl(g, "LoadMusic") + Incl(g, "StartMusic");
    };
    auto own = [&](const Dump& g) {
        return g.total - Incl(g, "SDL_UpdateRect") - music(g) - Incl(g, "WaitFrame");
    };
    Column total, passes, join, fieldDraw, panel, copy, rules, floor, ratio, spriteRatio, allocs, musicAllocs,
        typicalPasses;
    Column passesOf[5];
    const char* passNames[5] = {"RemoveVanished", "CheckLandedGroups", "UpdateSupport", "UpdateCells",
                                "DigCell"};
    Column worstPasses;
    std::vector<std::pair<double, std::string>> worstRatios;
    for (const Dump& g : games) {
        const std::string key = g.label.substr(5);
        const bool worst = key.rfind("dig945", 0) == 0 || key.rfind("fall450", 0) == 0;
        int64_t p = 0;
        for (int i = 0; i < 5; ++i) {
            const int64_t c = Incl(g, passNames[i]);
            p += c;
            passesOf[i].Add(c);
        }
        (worst ? worstPasses : typicalPasses).Add(p);
        passes.Add(p);
        allocs.Add(static_cast<double>(g.allocations));
        musicAllocs.Add(static_cast<double>(g.musicAllocations));
        if (worst) continue;
        const int64_t o = own(g);
        total.Add(o);
        join.Add(Incl(g, "UpdateJoinMasks"));
        const int64_t field = Incl(g, "DrawFieldBackground") + Incl(g, "DrawBlocks") + Incl(g, "DrawPlayer") +
                              Incl(g, "DrawBursts");
        fieldDraw.Add(field);
        panel.Add(Incl(g, "DrawGameScreen") - field);
        copy.Add(Incl(g, "PresentFrame") - Incl(g, "SDL_UpdateRect") - Incl(g, "UpdateMusic") -
                 Incl(g, "WaitFrame"));
        rules.Add(Incl(g, "StepGameFrame") - Incl(g, "UpdateJoinMasks") - p - Incl(g, "LoadMusic"));
        auto f = floors.find(key);
        if (f != floors.end()) {
            const int64_t fl = f->second.total - Incl(f->second, "WaitFrame");
            floor.Add(fl);
            if (fl > 0) {
                ratio.Add(static_cast<double>(o) / fl);
                worstRatios.push_back(
                    {static_cast<double>(o) / fl, key + ": own " + std::to_string(o / 1000) + " K, floor " +
                                                      std::to_string(fl / 1000) + " K"});
            }
            auto sp = sprites.find(key);
            const int64_t withSprites = fl + (sp == sprites.end() ? 0 : sp->second.total);
            if (withSprites > 0) spriteRatio.Add(static_cast<double>(o) / withSprites);
        }
    }
    printf("%zu game frames (%zu of them on the worst fields)\n\n", games.size(), worstPasses.v.size());
    printf("| %-40s | %9s | %9s | %9s |\n", "game frames, instructions (K)", "median", "p99", "max");
    printf("|---|---|---|---|\n");
    Row("own work per frame", total);
    Row("  rules (player, air, score)", rules);
    Row("  field passes", typicalPasses);
    Row("  UpdateJoinMasks", join);
    Row("  field drawing", fieldDraw);
    Row("  panel and overlays", panel);
    Row("  copy to the display (PresentFrame)", copy);
    Row("the same frame's blit floor", floor);
    printf("| %-40s | %9.2f | %9.2f | %9.2f |\n", "own work / blit floor", ratio.At(0.5), ratio.At(0.99),
           ratio.At(1.0));
    std::sort(worstRatios.rbegin(), worstRatios.rend());
    const size_t over =
        static_cast<size_t>(std::count_if(ratio.v.begin(), ratio.v.end(), [](double r) { return r > 1.25; }));
    printf("\nframes over 1.25 times their floor: %zu of %zu\n", over, ratio.v.size());
    const size_t overWithSprites = static_cast<size_t>(
        std::count_if(spriteRatio.v.begin(), spriteRatio.v.end(), [](double r) { return r > 1.25; }));
    printf(
        "with the player and the bursts drawn counted as one keyed blit each: %zu (own work / that, p99 "
        "%.2f, max "
        "%.2f)\n",
        overWithSprites, spriteRatio.At(0.99), spriteRatio.At(1.0));
    printf("highest own work / floor:");
    for (size_t i = 0; i < worstRatios.size() && i < 8; ++i)
        printf("%s %.2f (%s)", i ? "," : "", worstRatios[i].first, worstRatios[i].second.c_str());
    printf("\n");
    printf("\n| %-40s | %9s | %9s | %9s |\n", "field passes, instructions (K)", "median", "p99", "max");
    printf("|---|---|---|---|\n");
    Row("typical frames (seeded games)", typicalPasses);
    Row("worst fields (945 dug, 450 falling)", worstPasses);
    for (int i = 0; i < 5; ++i) Row(passNames[i], passesOf[i]);
    printf("| %-40s | %9.0f | %9.0f | %9.0f |\n", "allocations per game frame", allocs.At(0.5),
           allocs.At(0.99), allocs.At(1.0));
    printf("| %-40s | %9.0f | %9.0f | %9.0f |\n", "  the music library's (a game starting)",
           musicAllocs.At(0.5), musicAllocs.At(0.99), musicAllocs.At(1.0));

    // A screen's opening (its music loaded, the pacer started again, the
    // wait after it) is no frame of it: it is counted on its own.
    std::map<std::string, Column> byScreen, screenAllocs;
    Column openings, openingAllocs, openingMusicAllocs;
    for (const Dump& s : screens) {
        if (Calls(s, "ResetFramePacer") > 0) {
            openings.Add(own(s));
            openingAllocs.Add(static_cast<double>(s.allocations));
            openingMusicAllocs.Add(static_cast<double>(s.musicAllocations));
            continue;
        }
        const std::string name = s.label.substr(7);
        byScreen[name].Add(own(s));
        screenAllocs[name].Add(static_cast<double>(s.allocations + s.musicAllocations));
    }
    printf("\n| %-40s | %9s | %9s | %9s |\n", "screen frames, instructions (K)", "median", "p99", "max");
    printf("|---|---|---|---|\n");
    for (auto& [name, c] : byScreen) Row(name.c_str(), c);
    for (auto& [name, c] : screenAllocs) {
        std::string what = "allocations, " + name;
        printf("| %-40s | %9.0f | %9.0f | %9.0f |\n", what.c_str(), c.At(0.5), c.At(0.99), c.At(1.0));
    }
    printf(
        "\n%zu screen openings: own work %.0f K at most (the music library's loading left out); "
        "allocations at most %.0f, and %.0f of the music library's\n",
        openings.v.size(), openings.At(1.0) / 1e3, openingAllocs.At(1.0), openingMusicAllocs.At(1.0));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && !strcmp(argv[1], "run")) {
        bool quick = false, whole = false;
        for (int i = 2; i < argc; ++i) {
            quick = quick || !strcmp(argv[i], "quick");
            whole = whole || !strcmp(argv[i], "whole");
        }
        return Run(quick, whole);
    }
    if (argc >= 3 && !strcmp(argv[1], "report")) return Report(argv[2]);
    if (argc >= 3 && !strcmp(argv[1], "shots")) return Shots(argv[2]);
    fprintf(stderr, "usage: framecost run [quick] [whole] | report DIR | shots DIR\n");
    return 2;
}
