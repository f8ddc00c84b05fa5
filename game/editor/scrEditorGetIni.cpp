// scrEditorGetIni(): the planet's layout file, by the stage the player came from:
// "EditorByron.ini" after Heat City, "EditorIcar.ini" after Ice City, else "EditorTerra.ini".
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/editor/folder_names.h"

namespace {

RValue ScrEditorGetIni(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEditorGetIni, self, other, argc, args);
    frame.line(1);
    const char* name = "EditorTerra.ini";
    if (Global(gv_stage_prev).get() == CValue(rm::rm_stage_ionByCity)) name = "EditorByron.ini";
    if (Global(gv_stage_prev).get() == CValue(rm::rm_stage_ionIcity)) name = "EditorIcar.ini";
    return frame.ret(name);
}

GameScript g_script("scrEditorGetIni", &ScrEditorGetIni);

}  // namespace
