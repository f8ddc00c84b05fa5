// A game file of the folder names check: it reads a listed instance variable
// and a global through its folder's generated header, and its event's frame
// takes its id from there; with VANTOR_MISSPELT it names the variable
// misspelt, which no header declares.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/probe/folder_names.h"

void Probe_Burst(ZMObjectBase* self) {
#ifdef VANTOR_MISSPELT
    Var(self, v_exlpode) = 1;
#else
    Var(self, v_explode) = 1;
#endif
    Global(gv_probe_bursts) = 1;
}

void Probe_Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_probe_Create_0, self, other);
    frame.line(1);
    Probe_Burst(self);
}
