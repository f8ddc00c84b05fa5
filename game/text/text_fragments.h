// The fragments the text tables build before each lookup: the names of the
// controls bound right now and a few values of the game state.
#pragma once

#include "engine/code/script_api.h"

struct TextFragments {
    CValue keyJump;
    CValue keyShield;
    CValue keyDash;
    CValue keyWeapon;
    CValue keyFire;
    CValue keyInventory;
    CValue keyAim;
    CValue keyAimStick;
    CValue keyMove;
    CValue textQuickbar;
    CValue droneTask;
    CValue pcellCount;
    CValue blueprintSimple;
    CValue blueprintUpgrade;
};

// Builds every fragment in English or German from the bindings of the
// controller (when it exists and has its bindings) and the game state.
void text_build_fragments(ScriptFrame& frame, bool german, TextFragments* out);

// A value as the script language's string() writes it.
CValue text_string(ScriptFrame& frame, const CValue& value);
