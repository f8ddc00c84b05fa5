// The parts of the player's Draw event that belong to single stages: the tutorial hints of
// rooms 86 and 87 and the cable task of room 104.
#pragma once

class ScriptFrame;
class ZMObjectBase;

// The weapon hint (room 86) and the auto-aim hint (room 87), above the player's head.
void PlayerDraw_Hints(ScriptFrame& frame, ZMObjectBase* self);
// Room 104's cable from the player to its anchor, the two pointers and the completion.
void PlayerDraw_CableTask(ScriptFrame& frame, ZMObjectBase* self);
