// The controller step's duties of play inside a stage and of the arena,
// room sound and charge-ready sound, run from its Step event.
#pragma once

class ScriptFrame;
class ZMObjectBase;

// Banner pulse, inventory sorting, fire-mode switching and tutorials; only
// while global.stage is above 0.
void ControlStep_StageDuties(ScriptFrame& frame, ZMObjectBase* self);
// The arena's waves, the looping room sound and the charge-ready sound.
void ControlStep_ArenaAndSounds(ScriptFrame& frame, ZMObjectBase* self);
