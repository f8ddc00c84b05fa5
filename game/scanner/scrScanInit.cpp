// scrScanInit(): the scanner set-up of a scannable instance: hit, spawn,
// haveScanned, canRepair, createdByPlayer, scanSound, createdId and lastProgress
// all 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/scanner/folder_names.h"

namespace {

RValue ScrScanInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrScanInit, self, other, argc, args);
    frame.line(1);
    for (const GameVariable* slot : {&v_hit, &v_spawn, &v_haveScanned, &v_canRepair, &v_createdByPlayer,
                                     &v_scanSound, &v_createdId, &v_lastProgress})
        Var(self, *slot) = 0;
    return frame.ret();
}

GameScript g_script("scrScanInit", &ScrScanInit);

}  // namespace
