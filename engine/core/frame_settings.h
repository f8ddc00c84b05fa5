// Values of the running game that the frame tick and the layers below it
// read: the general header's version, the current room's speed, the
// automatic-drawing switch and the debugger's hold.
#pragma once

#include <cstdint>

struct FrameSettings {
    bool version2 = false;          // general chunk major version 2 or more
    int32_t* roomSpeed = nullptr;   // the current room's speed; null: no room
    bool automaticDrawing = true;   // the application surface is drawn automatically
    bool waitForDebugger = false;   // the debugger holds the game
};

FrameSettings& Run_FrameSettings();
