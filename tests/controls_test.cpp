// The controls a player binds: how delvo.ini keeps them, the rules of
// moving one (a held key refused, then swapped; defaults; the wait's end),
// the translation at the device read back to the shipped keys and buttons,
// and the hints' names on each device.

#include "input/controls.h"

#include "input/devices.h"
#include "input/events.h"
#include "render/prompts.h"
#include "screens/controls_screen.h"
#include "screens/options_screen.h"
#include "settings/settings.h"

#include "platform_test_helpers.h"
#include "ranking_screens_fixture.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using rankingtest::Script;

namespace {

// Bindings are kept as positions in the name tables, not as SDL key codes, so the tests turn names
// into positions through the same lookup the controls use.
int Key(const char* name) {
    return ControlNameIndex(ControlKeyNames, ControlKeyNameCount, name);
}

int Pad(const char* name) {
    return ControlNameIndex(ControlPadNames, PadNameCount, name);
}

// Copies any set of ControlCount bindings, the live ones included, into a vector, so that a whole
// set can be compared in one check and a control moved by mistake shows up too.
std::vector<int> Shipped(const int* set) {
    return std::vector<int>(set, set + ControlCount);
}

std::vector<int> KeysNow() {
    return Shipped(settings.keyControls);
}

std::vector<int> PadNow() {
    return Shipped(settings.padControls);
}

// The shipped sets with some controls moved.
std::vector<int> KeysWith(std::initializer_list<std::pair<int, const char*>> moved) {
    std::vector<int> set = Shipped(DefaultKeyControls);
    // Moves are written without any check for clashes, so a swap has to be given as two moves, one
    // for each control.
    for (const auto& m : moved) set[m.first] = Key(m.second);
    return set;
}

std::vector<int> PadWith(std::initializer_list<std::pair<int, const char*>> moved) {
    std::vector<int> set = Shipped(DefaultPadControls);
    for (const auto& m : moved) set[m.first] = Pad(m.second);
    return set;
}

// The flags a keyboard holding keys (SDL key codes) folds to, read as the device read does.
std::vector<int> FlagsOfKeys(std::initializer_list<int> keys) {
    // Follows the order of a real read: the keys held are first translated in place to the shipped
    // keys of their controls, then folded to flags, since the fold knows the shipped keys alone.
    // The flags come back in rising order, and expected lists have to be written in that order.
    InputDevices devices;
    memset(&devices, 0, sizeof devices);
    for (int k : keys) devices.keys[k] = 1;
    // The 0 says that Alt is not held.
    TranslateBoundKeys(devices.keys, 0);
    int flags[InputCount] = {};
    FoldInputDevices(devices, flags);
    std::vector<int> on;
    for (int i = 0; i < InputCount; ++i)
        if (flags[i]) on.push_back(i);
    return on;
}

// Sets one binding directly, without the rule that refuses a held key, and applies it at once so
// that the next read or hint works from the new set. The caller must keep two controls from ending
// on one binding.
void Bind(int* set, int control, int binding) {
    set[control] = binding;
    ApplyControls();
}

}  // namespace

TEST(ControlSettings, TheReaderTakesNamesAndGivesTheDefaultForAnythingElse) {
    // Clashes are judged once all lines are read, set by set. KEY_DIG Q alone meets QUIT on Q and
    // sends every key back to its default, KEY_LEFT A included, but together with KEY_QUIT SPACE
    // it is a clean swap. A clash on the pad leaves the keys as the file gives them. A bad last
    // line gives the shipped binding, not the value of an earlier good line.
    struct Case {
        const char* name;
        const char* text;
        std::vector<int> keys, pad;
    } cases[] = {
        {"no lines: as shipped", "GENERAL_VOLUME 75\n", KeysWith({}), PadWith({})},
        {"a key moved", "KEY_DIG Z\n", KeysWith({{ControlDig, "Z"}}), PadWith({})},
        {"a pad button moved", "PAD_PAUSE RB\n", KeysWith({}), PadWith({{ControlPause, "RB"}})},
        {"the last line wins", "KEY_DIG Z\nKEY_DIG X\n", KeysWith({{ControlDig, "X"}}), PadWith({})},
        {"a bad last line is the default", "KEY_DIG Z\nKEY_DIG NOPE\n", KeysWith({}), PadWith({})},
        {"no value", "KEY_DIG\n", KeysWith({}), PadWith({})},
        {"names are capitals", "KEY_DIG z\nPAD_DIG b\n", KeysWith({}), PadWith({})},
        {"a number is no key", "KEY_DIG 999\nKEY_UP -1\n", KeysWith({}), PadWith({})},
        {"Escape keeps its use", "KEY_PAUSE ESCAPE\n", KeysWith({}), PadWith({})},
        {"the volume and Alt keep theirs", "KEY_DIG PLUS\nKEY_UP MINUS\nKEY_DOWN LALT\n", KeysWith({}),
         PadWith({})},
        {"BACK and the guide button keep theirs", "PAD_DIG BACK\nPAD_QUIT GUIDE\n", KeysWith({}),
         PadWith({})},
        {"a remark after the value", "KEY_LEFT A # left hand\n", KeysWith({{ControlLeft, "A"}}), PadWith({})},
        {"two controls on one key: every key as shipped", "KEY_LEFT A\nKEY_DIG Q\n", KeysWith({}),
         PadWith({})},
        {"a swap is two moves", "KEY_DIG Q\nKEY_QUIT SPACE\nPAD_DIG Y\nPAD_QUIT A\n",
         KeysWith({{ControlDig, "Q"}, {ControlQuit, "SPACE"}}),
         PadWith({{ControlDig, "Y"}, {ControlQuit, "A"}})},
        {"a clash on the pad leaves the keys", "KEY_LEFT A\nPAD_DIG START\n", KeysWith({{ControlLeft, "A"}}),
         PadWith({})},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value that cannot be used is no failure: the load still returns 0. Each load also
        // replaces what the case before it had bound.
        ASSERT_EQ(LoadSettingsFrom(dir.Write("delvo.ini", c.text).c_str()), 0);
        EXPECT_EQ(KeysNow(), c.keys);
        EXPECT_EQ(PadNow(), c.pad);
    }
}

TEST(ControlSettings, TheShippedFileNamesEveryControlAtItsDefault) {
    const std::string path = std::string(DELVO_SOURCE_DIR) + "/data/delvo.ini";
    const std::string text = ReadFile(path);
    for (int c = 0; c < ControlCount; ++c) {
        // The line break before the name and the blank after it make this match a setting at the
        // start of a line, not a mention inside a remark or a longer name.
        EXPECT_NE(text.find(std::string("\n") + ControlKeySettings[c] + " "), std::string::npos);
        EXPECT_NE(text.find(std::string("\n") + ControlPadSettings[c] + " "), std::string::npos);
    }
    // DIG is moved away first, so that the default found afterwards must have come from the load.
    settings.keyControls[ControlDig] = Key("Z");
    ASSERT_EQ(LoadSettingsFrom(path.c_str()), 0);
    EXPECT_EQ(KeysNow(), KeysWith({}));
    EXPECT_EQ(PadNow(), PadWith({}));
}

TEST(ControlSettings, LeavingTheOptionsWritesOnlyTheControlsChanged) {
    TempDir dir;
    const std::string before = "# mine\nKEY_DIG SPACE   # dig\nKEY_QUIT Q\nGENERAL_VOLUME 75\n";
    const std::string path = dir.Write("delvo.ini", before);
    ASSERT_EQ(LoadSettingsFrom(path.c_str()), 0);
    // The copy is taken after the load and before the changes, since saving compares against it to
    // find what to write.
    const Settings atOpen = settings;
    settings.keyControls[ControlDig] = Key("Q");
    settings.keyControls[ControlQuit] = Key("SPACE");
    settings.padControls[ControlPause] = Pad("LB");
    settings.keyControls[ControlLeft] = Key("A");
    settings.keyControls[ControlLeft] = Key("LEFT");  // and back: unchanged
    // A changed value is replaced within its own line, so the remark and spacing after KEY_DIG
    // survive. PAD_PAUSE has no line yet and is added at the end. LEFT was moved and moved back,
    // so it gets no line at all.
    EXPECT_EQ(SaveChangedOptions(atOpen, path.c_str()), 0);
    EXPECT_EQ(ReadFile(path), "# mine\nKEY_DIG Q   # dig\nKEY_QUIT SPACE\nGENERAL_VOLUME 75\nPAD_PAUSE LB\n");
    // Reading the file back shows that both halves of the swap were written; one alone would clash
    // and bring all the keys back to their defaults.
    ASSERT_EQ(LoadSettingsFrom(path.c_str()), 0);
    EXPECT_EQ(KeysNow(), KeysWith({{ControlDig, "Q"}, {ControlQuit, "SPACE"}}));
    EXPECT_EQ(PadNow(), PadWith({{ControlPause, "LB"}}));
}

TEST(ControlRules, AHeldKeyIsRefusedUnlessSwapped) {
    // Without swap a key in use is refused, its holder is reported and the set stays as it was.
    // With swap the holder receives the key the control gives up: DIG takes Q and QUIT gets SPACE.
    // Choosing the key a control already has counts as done, not as held.
    struct Case {
        const char* name;
        int control;
        const char* key;
        int swap;
        int result, holder;
        std::vector<int> after;
    } cases[] = {
        {"a free key", ControlDig, "Z", 0, RebindDone, -1, KeysWith({{ControlDig, "Z"}})},
        {"its own key", ControlDig, "SPACE", 0, RebindDone, -1, KeysWith({})},
        {"a held key", ControlDig, "Q", 0, RebindHeld, ControlQuit, KeysWith({})},
        {"a held key, swapped", ControlDig, "Q", 1, RebindSwapped, ControlQuit,
         KeysWith({{ControlDig, "Q"}, {ControlQuit, "SPACE"}})},
        {"swapping a free key is a move", ControlUp, "W", 1, RebindDone, -1, KeysWith({{ControlUp, "W"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rule works on the set it is handed, so a local copy leaves the live settings alone.
        std::vector<int> set = Shipped(DefaultKeyControls);
        // Any number that is not a control in the table would do here; it shows that holder is set
        // to -1 when nobody holds the key.
        int holder = 7;
        EXPECT_EQ(Rebind(set.data(), ControlKeyNameCount, c.control, Key(c.key), c.swap, &holder), c.result);
        EXPECT_EQ(holder, c.holder);
        EXPECT_EQ(set, c.after);
    }
    std::vector<int> set = Shipped(DefaultKeyControls);
    // The first position past the name table and the first past the controls are both refused,
    // even with swap asked for, and the set is not touched. The holder may be null when the caller
    // does not need it.
    EXPECT_EQ(Rebind(set.data(), ControlKeyNameCount, ControlDig, ControlKeyNameCount, 1, nullptr),
              RebindRefused);
    EXPECT_EQ(Rebind(set.data(), ControlKeyNameCount, ControlCount, Key("Z"), 1, nullptr), RebindRefused);
    EXPECT_EQ(set, KeysWith({}));
}

TEST(ControlRules, TheWaitSwapsOnASecondPressAndGivesUpInTime) {
    // The wait changes the live settings itself, so the results are read from there and not from a
    // returned set.
    ControlsWait wait;
    int holder = -1;
    // A key Q holds: refused first, swapped when pressed again.
    BeginControlsWait(wait, ControlDig, DeviceKeyboard);
    EXPECT_EQ(StepControlsWait(wait, DeviceKeyboard, Key("Q"), &holder), WaitHeld);
    EXPECT_EQ(holder, ControlQuit);
    EXPECT_EQ(KeysNow(), KeysWith({}));
    // Neither a press on the other device nor a reserved key makes the wait forget the Q it
    // refused, so the Q after them still swaps.
    EXPECT_EQ(StepControlsWait(wait, DevicePad, Pad("A"), &holder), WaitGoesOn) << "the other device";
    EXPECT_EQ(StepControlsWait(wait, DeviceKeyboard, NewPressReserved, &holder), WaitRefused);
    EXPECT_EQ(StepControlsWait(wait, DeviceKeyboard, Key("Q"), &holder), WaitSwapped);
    // A control of -1 marks a wait that has ended.
    EXPECT_EQ(wait.control, -1);
    EXPECT_EQ(KeysNow(), KeysWith({{ControlDig, "Q"}, {ControlQuit, "SPACE"}}));
    if (DesktopBuild) {
        EXPECT_EQ(FlagsOfKeys({SDLK_q}), std::vector<int>{InputB}) << "applied at once";
    }

    // A held key, then another: the second press of the first no longer swaps.
    BeginControlsWait(wait, ControlUp, DeviceKeyboard);
    // UP is waiting and DOWN is held by its own control. LEFT, held as well, takes its place as
    // the key to confirm, so the second DOWN counts as a first press again. The cancel then leaves
    // the earlier swap as it was.
    EXPECT_EQ(StepControlsWait(wait, DeviceKeyboard, Key("DOWN"), &holder), WaitHeld);
    EXPECT_EQ(StepControlsWait(wait, DeviceKeyboard, Key("LEFT"), &holder), WaitHeld);
    EXPECT_EQ(StepControlsWait(wait, DeviceKeyboard, Key("DOWN"), &holder), WaitHeld);
    EXPECT_EQ(StepControlsWait(wait, DeviceKeyboard, NewPressCancel, &holder), WaitCancelled);
    EXPECT_EQ(KeysNow(), KeysWith({{ControlDig, "Q"}, {ControlQuit, "SPACE"}}));

    // Nothing pressed: the wait ends after its seconds, nothing changed.
    settings.defaultFps = 60;
    // The wait's length is counted in frames at the default rate, which is fixed at 60 above to
    // make the expected number exact.
    BeginControlsWait(wait, ControlLeft, DevicePad);
    int frames = 0;
    int outcome = WaitGoesOn;
    // The limit of 1000 frames ends the loop with a failed check if the wait never gives up.
    while (outcome == WaitGoesOn && frames < 1000) {
        outcome = StepControlsWait(wait, DevicePad, NewPressNone, &holder);
        // Counted after the step, so the frame on which the wait times out is included.
        ++frames;
    }
    EXPECT_EQ(outcome, WaitTimedOut);
    EXPECT_EQ(frames, ControlsWaitSeconds * 60);
    EXPECT_EQ(PadNow(), PadWith({}));

    // The reset takes effect on the very next read: Q gives the flag of QUIT again, with no
    // separate apply.
    ResetControlBindings();
    EXPECT_EQ(KeysNow(), KeysWith({}));
    if (DesktopBuild) {
        EXPECT_EQ(FlagsOfKeys({SDLK_q}), std::vector<int>{InputY});
    }
}

TEST(ControlRead, TheShippedKeysReadAsTheyAlwaysHave) {
    // Every key alone, and every key with a control moved and moved back.
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            Bind(settings.keyControls, ControlDig, Key("Z"));
            Bind(settings.keyControls, ControlDig, Key("SPACE"));
        }
        // Starts at 1 because code 0 is SDLK_UNKNOWN and stands for no key.
        for (int k = 1; k < InputKeys; ++k) {
            InputDevices devices;
            memset(&devices, 0, sizeof devices);
            devices.keys[k] = 1;
            int plain[InputCount] = {};
            // Folding without translating gives the reading to match: with the shipped bindings
            // the translation must change nothing, for bound and unbound keys alike.
            FoldInputDevices(devices, plain);
            std::vector<int> want;
            for (int i = 0; i < InputCount; ++i)
                if (plain[i]) want.push_back(i);
            EXPECT_EQ(FlagsOfKeys({k}), want) << "key " << k;
            EXPECT_EQ(CanonicalKey(k), k);
        }
    }
}

TEST(ControlRead, AMovedKeyGivesItsControlsFlagAndItsOldKeyNothing) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld's controls are fixed";
    Bind(settings.keyControls, ControlDig, Key("Z"));
    Bind(settings.keyControls, ControlPause, Key("K"));
    Bind(settings.keyControls, ControlLeft, Key("A"));
    // A moved key gives the flag of its control, and the key it replaced gives none. Controls that
    // were not moved, such as UP here, mix freely with moved ones, and the volume key works as
    // before.
    struct Case {
        std::initializer_list<int> keys;
        std::vector<int> flags;
    } cases[] = {
        {{SDLK_z}, {InputB}},
        {{SDLK_SPACE}, {}},
        {{SDLK_a}, {InputLeft}},
        {{SDLK_LEFT}, {}},
        {{SDLK_k}, {InputStart}},
        {{SDLK_p}, {}},
        {{SDLK_ESCAPE}, {InputStart}},  // Escape stays a way back
        {{SDLK_z, SDLK_a, SDLK_UP}, {InputUp, InputLeft, InputB}},
        {{SDLK_PLUS}, {InputVolUp}},
    };
    for (const Case& c : cases) EXPECT_EQ(FlagsOfKeys(c.keys), c.flags) << *c.keys.begin();
    // The events the pause screen reads follow the keys too.
    EXPECT_EQ(CanonicalKey(SDLK_k), SDLK_p);
    // P has lost PAUSE and no other control has taken it, so it stands for no key at all. Left as
    // P it would still pause.
    EXPECT_EQ(CanonicalKey(SDLK_p), SDLK_UNKNOWN);
    EXPECT_EQ(CanonicalKey(SDLK_ESCAPE), SDLK_ESCAPE);
    // A key moved onto the name entry's controls no longer types; P and Q's kind still do.
    EXPECT_EQ(KeyTypes(SDLK_z), 0);
    // Z and A now act in the name entry as DIG and LEFT, and typing a letter as well would make
    // one press do two things. K is bound to PAUSE and may still type.
    EXPECT_EQ(KeyTypes(SDLK_a), 0);
    EXPECT_EQ(KeyTypes(SDLK_k), 1);
    EXPECT_EQ(KeyTypes(SDLK_p), 1);
}

TEST(ControlRead, AMovedKeyPressesItsControlThroughTheEvents) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld has no keyboard";
    // PAUSE gives up P before QUIT takes it, so no two controls share a key in between.
    Bind(settings.keyControls, ControlPause, Key("K"));
    Bind(settings.keyControls, ControlQuit, Key("P"));
    struct Case {
        // A button of -1 means that the key must not come out as a button press, as with Q once
        // QUIT has left it.
        int key, button;
    } cases[] = {{SDLK_k, JoyButtonStart}, {SDLK_p, JoyButtonY}, {SDLK_q, -1}, {SDLK_ESCAPE, JoyButtonStart}};
    for (const Case& c : cases) {
        SDL_Event event;
        memset(&event, 0, sizeof event);
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = static_cast<SDLKey>(c.key);
        int button = -1;
        const int kind = TranslatePlatformEvent(event, &button);
        // The button is looked at only when the event was translated to a button press; any other
        // kind counts as none.
        EXPECT_EQ(kind == PlatformEventButton ? button : -1, c.button) << "key " << c.key;
    }
}

TEST(ControlRead, AReturnMovedToAnotherControlStillSwitchesTheWindowWithAlt) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld has no window";
    // CONFIRM leaves Return first, so that DIG can take it without a clash.
    Bind(settings.keyControls, ControlConfirm, Key("C"));
    Bind(settings.keyControls, ControlDig, Key("RETURN"));
    InputDevices devices;
    memset(&devices, 0, sizeof devices);
    devices.keys[SDLK_RETURN] = 1;
    devices.keys[SDLK_LALT] = 1;
    // The 1 says that Alt is held. DIG is watched through SPACE, its shipped key, because that is
    // where the translation puts a key bound to it.
    TranslateBoundKeys(devices.keys, 1);
    EXPECT_EQ(devices.keys[SDLK_SPACE], 0) << "Alt+Return digs nothing";
    // Alt goes up while Return stays down. The same press must not turn into a dig halfway, so the
    // translation has to remember between reads that it began with Alt.
    devices.keys[SDLK_LALT] = 0;
    TranslateBoundKeys(devices.keys, 0);
    EXPECT_EQ(devices.keys[SDLK_SPACE], 0) << "nor once Alt is let go first";
    // A read with nothing held ends the earlier press, and the Return that follows is a new one.
    memset(&devices, 0, sizeof devices);
    TranslateBoundKeys(devices.keys, 0);
    devices.keys[SDLK_RETURN] = 1;
    TranslateBoundKeys(devices.keys, 0);
    EXPECT_EQ(devices.keys[SDLK_SPACE], 1) << "Return alone digs";
}

TEST(ControlNames, EachHintNamesTheDeviceLastUsed) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld's hints are its pictures'";
    // Each row gives the device last used, the bindings moved on either device, and the exact text
    // expected. The shipped direction keys are named together as ARROWS, and moved ones are listed
    // one by one. When the names are long, as with LSHIFT/RSHIFT/LCTRL, the hint changes to the
    // shorter word MOVE. Keys can have a short form of their own: PAGEDOWN shows as PGDN and
    // BACKSLASH as the sign itself.
    struct Case {
        const char* name;
        int device;
        std::vector<std::pair<int, const char*>> keys, pad;
        int hint;
        const char* text;
    } cases[] = {
        {"keyboard pause", DeviceKeyboard, {}, {}, HintHudPause, "P:PAUSE"},
        {"pad pause", DevicePad, {}, {}, HintHudPause, "START:PAUSE"},
        {"pad pause moved", DevicePad, {}, {{ControlPause, "RB"}}, HintHudPause, "RB:PAUSE"},
        {"keyboard pause moved", DeviceKeyboard, {{ControlPause, "K"}}, {}, HintHudPause, "K:PAUSE"},
        {"pause picture on the pad", DevicePad, {}, {}, HintPausePlayQuit, "START:PLAY Y:QUIT"},
        {"pause picture on keys",
         DeviceKeyboard,
         {{ControlQuit, "BACKSLASH"}},
         {},
         HintPausePlayQuit,
         "P:PLAY  \\:QUIT"},
        {"title arrows", DeviceKeyboard, {}, {}, HintTitleMove, "ARROWS: WALK, CLIMB"},
        {"title d-pad", DevicePad, {}, {}, HintTitleMove, "D-PAD: WALK, CLIMB"},
        {"title keys moved",
         DeviceKeyboard,
         {{ControlLeft, "A"}, {ControlRight, "D"}, {ControlUp, "W"}},
         {},
         HintTitleMove,
         "A/D/W: WALK, CLIMB"},
        {"title long keys",
         DeviceKeyboard,
         {{ControlLeft, "LSHIFT"}, {ControlRight, "RSHIFT"}, {ControlUp, "LCTRL"}},
         {},
         HintTitleMove,
         "LSHIFT/RSHIFT/LCTRL: MOVE"},
        {"title dig on the pad", DevicePad, {}, {}, HintTitleDig, "A: DIG"},
        {"name entry on keys", DeviceKeyboard, {}, {}, HintNameChoose, "TYPE, OR LEFT/RIGHT: CHOOSE"},
        {"name entry on the pad", DevicePad, {}, {}, HintNameChoose, "LEFT/RIGHT: CHOOSE"},
        {"add and delete", DevicePad, {}, {}, HintNameAddDelete, "A: ADD   B: DELETE"},
        {"add and delete on keys",
         DeviceKeyboard,
         {},
         {},
         HintNameAddDelete,
         "SPACE: ADD   BACKSPACE: DELETE"},
        {"done on the pad",
         DevicePad,
         {},
         {{ControlConfirm, "Y"}, {ControlQuit, "X"}},
         HintNameDone,
         "Y: DONE"},
        {"done on keys", DeviceKeyboard, {}, {}, HintNameDone, "RETURN: DONE"},
        {"rankings on the pad", DevicePad, {}, {}, HintRankingBack, "A: BACK"},
        {"rankings on keys", DeviceKeyboard, {{ControlDig, "PAGEDOWN"}}, {}, HintRankingBack, "PGDN: BACK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the moves of the row before, since each row lists its changes from the shipped
        // set.
        ResetControlBindings();
        for (const auto& m : c.keys) settings.keyControls[m.first] = Key(m.second);
        for (const auto& m : c.pad) settings.padControls[m.first] = Pad(m.second);
        // Applied once after all the moves, so a set that clashes halfway is never put to use:
        // CONFIRM takes Y in one row before QUIT has moved on to X.
        ApplyControls();
        // This alone chooses whose names appear; moving a binding does not change the device.
        NoteInputDevice(c.device);
        char text[48];
        FormatHint(c.hint, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(ControlNames, ThePicturesStandOnlyForTheStartDeviceWithItsShippedKeys) {
    // The test needs a start at which no other device has been noted and the shipped bindings
    // stand.
    EXPECT_EQ(LastInputDevice(), platformStartDevice);
    EXPECT_EQ(PromptsAsDrawn(), 1);
    if (!DesktopBuild) {
        NoteInputDevice(DevicePad);
        EXPECT_EQ(LastInputDevice(), DeviceHandheld) << "the handheld's pad is its buttons";
        EXPECT_STREQ(ConfirmControlName(), "X");
        EXPECT_STREQ(ControlName(ControlDig), "B");
        EXPECT_EQ(ControlsRebindable(), 0);
        // What follows concerns switching between keyboard and pad, which the handheld cannot do.
        return;
    }
    EXPECT_STREQ(ConfirmControlName(), "RETURN");
    Bind(settings.padControls, ControlPause, Pad("LB"));
    EXPECT_EQ(PromptsAsDrawn(), 1) << "the pad's bindings are not in the pictures";
    NoteInputDevice(DevicePad);
    // Two things must hold for the pictures to be right: the device last used is the one the game
    // starts with, and its bindings are the shipped ones. Noting the pad breaks the first, going
    // back to the keyboard restores it, and moving CONFIRM to C breaks the second.
    EXPECT_EQ(PromptsAsDrawn(), 0);
    EXPECT_STREQ(ConfirmControlName(), "X");
    NoteInputDevice(DeviceKeyboard);
    EXPECT_EQ(PromptsAsDrawn(), 1);
    Bind(settings.keyControls, ControlConfirm, Key("C"));
    EXPECT_EQ(PromptsAsDrawn(), 0);
    EXPECT_STREQ(ConfirmControlName(), "C");
}

TEST(ControlNames, EveryKeyNameHasAKeyAndAShortName) {
    for (int k = 0; k < ControlKeyNameCount; ++k) {
        SCOPED_TRACE(ControlKeyNames[k]);
        ASSERT_NE(ControlKeyNames[k], nullptr);
        // The name shown may differ from the one in the settings file, and at most nine characters
        // fit; BACKSPACE uses all of them.
        const char* shown = KeyDisplayName(k);
        EXPECT_GT(strlen(shown), 0u);
        EXPECT_LE(strlen(shown), 9u) << "a hint's room";
    }
    // Each name is one key, and no two names the same key.
    std::vector<int> codes;
    // Goes the other way, from key codes to names. A code without a bindable name gives a negative
    // number and is left out, so the list gains one entry for each key that can be bound, and its
    // length has to equal that of the name table.
    for (int code = 1; code < InputKeys; ++code)
        if (KeyNameOfCode(code) >= 0) codes.push_back(KeyNameOfCode(code));
    EXPECT_EQ(static_cast<int>(codes.size()), ControlKeyNameCount);
    for (int k : {SDLK_ESCAPE, SDLK_PLUS, SDLK_MINUS, SDLK_EQUALS, SDLK_KP_PLUS, SDLK_KP_MINUS, SDLK_LALT,
                  SDLK_RALT, SDLK_KP_ENTER})
        EXPECT_EQ(KeyNameOfCode(k), -1) << "key " << k << " keeps its own use";
}

namespace {

// The controls screen run frame by frame: the keyboard scripted through the
// ranking screens' fixture, the new key through newPressSource.
class ControlsScreenTest : public rankingtest::ScreenLoopTest {
protected:
    // Static because newPressSource takes a plain function, which has no fixture object to read
    // from. The list therefore outlives a test, and each test that uses it must fill it first.
    static inline std::vector<int> presses;  // what each wait frame finds newly down
    static int ScriptedPress(int* device) {
        *device = DeviceKeyboard;
        // Once the script has run out, each further frame finds nothing pressed.
        if (presses.empty()) return NewPressNone;
        const int press = presses.front();
        presses.erase(presses.begin());
        return press;
    }
    // Taps key on every other read from the first, once per entry of taps.
    static void Taps(std::vector<int> taps) {
        // The list is captured by value, since the function stored here is called long after Taps
        // has returned.
        Script::onRead = [taps](int read) {
            Script::held.clear();
            // Reads 2, 4, 6 and so on hold the first, second and third tap, and the reads between
            // them hold nothing. Without that gap two DOWNs in a row would look like one key kept
            // down.
            const size_t tap = static_cast<size_t>(read / 2);
            if (read % 2 == 0 && tap >= 1 && tap <= taps.size()) Script::held.insert(taps[tap - 1]);
        };
    }
};

}  // namespace

TEST_F(ControlsScreenTest, AKeyChosenOnTheScreenIsTheControlsAtOnce) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld lists its buttons only";
    // The empty frame between the two Qs stands for letting the key go, so the second Q is a press
    // of its own that confirms the swap.
    presses = {NewPressNone, Key("Q"), NewPressNone, Key("Q")};
    newPressSource = ScriptedPress;
    // Down to DIG, Return: the wait takes Q (held by QUIT) twice, a swap;
    // then down to BACK and Return.
    Taps({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN,
          SDLK_DOWN, SDLK_DOWN, SDLK_RETURN});
    // Keeps what the screen prints while it runs out of the test's own output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunControlsScreen(), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(KeysNow(), KeysWith({{ControlDig, "Q"}, {ControlQuit, "SPACE"}}));
    // An empty list shows that the wait took the second Q as well, and did not end on the first.
    EXPECT_TRUE(presses.empty());
    EXPECT_EQ(FlagsOfKeys({SDLK_q}), std::vector<int>{InputB});
}
