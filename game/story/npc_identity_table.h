// The NPC identity tables: for each talking character's object index, the face
// sprite and speaker id it talks with, the two-line detail text the quest log
// shows under its face, and the quest it gives.
#pragma once

#include <cstdint>

class CValue;

struct NpcIdentity {
    int32_t object;      // object index
    int32_t face;        // face sprite
    int32_t speaker;     // speaker id of the dialogue box
    const char* detail;  // "#" breaks the line; "" for none
    int32_t quest;       // quest id, 0 for none
};

// The row whose object index equals `object` by the script language's
// equality; the row of every other object (face 1029, speaker 0, no detail,
// no quest) when none does.
const NpcIdentity& NpcIdentity_Find(const CValue& object);
