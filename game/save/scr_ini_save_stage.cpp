// scr_ini_save_stage(stage): writes the 61 keys of one stage's tables into the
// open ini: worldMap (wmp<s>y12..y0), stage_visited (stvs<s>), stage_drop
// (stdr<s>x20..x0), stage_unlock (stun<s>x20..x0), stage_uplink (stup<s>x4..x0).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"
#include "game/save/save_ini.h"

namespace {

constexpr char kSection[] = "gen";

std::string StageKey(const char* prefix, int32_t stage, const char* separator, int32_t element) {
    return save::Key(prefix, stage, separator) + std::to_string(element);
}

// Writes table[s][first..0] under prefix<s><separator><j>, reading the row once.
void WriteRow(ScriptFrame& frame, const char* prefix, const char* separator, const NameSlot& table, int32_t s,
              int32_t first) {
    const CValue cells = save::Row(frame, table, s);
    for (int32_t j = first; j >= 0; --j)
        save::WriteReal(frame, kSection, StageKey(prefix, s, separator, j), save::Column(cells, j));
}

RValue ScrIniSaveStage(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ini_save_stage, self, other, argc, args);
    const int32_t s = frame.arg(0).toInt();
    frame.line(1);
    WriteRow(frame, "wmp", "y", v_worldMap, s, 12);
    frame.line(2);
    save::WriteReal(frame, kSection, save::Key("stvs", s), save::Entry(frame, v_stage_visited, s));
    frame.line(3);
    WriteRow(frame, "stdr", "x", v_stage_drop, s, 20);
    frame.line(4);
    WriteRow(frame, "stun", "x", v_stage_unlock, s, 20);
    frame.line(5);
    WriteRow(frame, "stup", "x", v_stage_uplink, s, 4);
    return frame.ret();
}

GameScript g_script("scr_ini_save_stage", &ScrIniSaveStage);

}  // namespace
