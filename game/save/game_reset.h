// What the new-game and the new-game-plus resets both set back, and the fill
// of a global list they both use.
#pragma once

#include <cstdint>

class CValue;
class ScriptFrame;
class ZMObjectBase;
struct NameSlot;

// Entries high down to 0 of the global list set to value.
void Reset_FillDown(const NameSlot& list, int32_t high, const CValue& value);

// Everything a new run in the same slot sets back, which a new game sets back
// too: the intro, stage name and next stage, the endings, the minigame score,
// the respawn, the home run and the progress; the player's light,
// teleporters, cryo, jetpack, key and karma and the companions; the current
// and previous stage and the spawn point; casual mode, the hack count, the
// companions' relations, the souls, the bosses beaten, the quests and the
// arena; then the per-stage tables and self's fog grid.
void Reset_Run(ScriptFrame& frame, ZMObjectBase* self);

