// The parts of the game-state reset that the new-game and the new-game-plus
// resets share: the per-stage tables and the covered fog grid.
#pragma once

class ScriptFrame;
class ZMObjectBase;

// Every stage from stageTotal down to 0: worldMap (cells 1 and 2 -1, others
// 0), stage_visited, stage_drop, stage_unlock and stage_uplink back to 0.
void Reset_StageTables(ScriptFrame& frame);
// Cells 0..39 x 0..39 of the instance's mapFog covered (1); others kept.
void Reset_FogGrid(ScriptFrame& frame, ZMObjectBase* self);
