/*
 * Drains the waiting events into the frame's record before the devices are sampled, so a close
 * request among them already keeps that same frame away from CInputUpdate.
 */
#include "input/frame_input.h"

#include "input/events.h"

void CopyControls(const CInput* input, int controls[InputCount]) {
    const CInput none{};
    const CInput& in = input ? *input : none;
    // This order must match InputIndex, where B comes before A.
    const int flags[InputCount] = {in.up,          in.down,        in.left,         in.right,
                                   in.buttonB,     in.buttonA,     in.buttonX,      in.buttonY,
                                   in.buttonStart, in.buttonVolUp, in.buttonVolDown};
    for (int i = 0; i < InputCount; ++i) controls[i] = flags[i];
}

void ReadFrameInput(CInput* input, int readDevices, int (*lastEvent)(int button, int other),
                    FrameInput& frame) {
    frame.eventCount = 0;
    int button, other;
    // Room is tested before NextEvent, so no event leaves the queue without a slot to hold it.
    while (frame.eventCount < FrameEventRoom && NextEvent(&button, &other)) {
        // An event with neither a button nor a platform event changes nothing.
        if (button < 0 && other == PlatformEventNone) continue;
        frame.events[frame.eventCount++] = FrameEvent{button, other};
        if (other == PlatformEventQuit) quitRequested = 1;
        if (lastEvent && lastEvent(button, other)) break;
    }
    // quitRequested is not cleared here, so once set, later frames also report quit with zeroed
    // controls.
    frame.quit = quitRequested;
    frame.devicesRead = readDevices && !frame.quit;
    if (frame.devicesRead) {
        CInputUpdate(input, 0);
        CopyControls(input, frame.controls);
    } else {
        for (int i = 0; i < InputCount; ++i) frame.controls[i] = 0;
    }
}
