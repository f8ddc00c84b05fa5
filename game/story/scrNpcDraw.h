// The per-frame values that scrNpcDraw works out for a talking character and
// hands from step to step, and its repair and talk steps.
#pragma once

#include "engine/code/script_value.h"

class ScriptFrame;
class ZMObjectBase;

struct NpcFrame {
    CValue playerDist;  // from the character's box to 8 px above the player
    bool playerTouch = false;
    bool nearTalk = false;    // under 35 px or touching
    bool nearSign = false;    // under 48 px or touching
    bool nearPrompt = false;  // under 128 px or touching
    CValue unlockFlag;        // the stage flags of unlockid, iKilledUnlock and lid (0 for none)
    CValue killFlag;
    CValue dropFlag;
    bool lockPending = false;  // the kill flag or the unlock flag is still 0
};

// Repairing a broken character with the scanner: contact counts up to
// iRepairMax frames, then the unlock flag is set.
void ScrNpcDraw_Repair(ScriptFrame& frame, ZMObjectBase* self, const NpcFrame& npc);
// Talking with the sprint press: the line by the character's state, its reward
// and quest completion, or its inventory screen.
void ScrNpcDraw_Talk(ScriptFrame& frame, ZMObjectBase* self, const NpcFrame& npc);
