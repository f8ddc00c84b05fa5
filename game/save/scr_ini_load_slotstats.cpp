// scr_ini_load_slotstats(): reads the summary of a save slot from the open ini
// into the calling slot button: in use, level, hit points, energy, equipment,
// stage, new-game-plus level with its play time, completion, keys, karma and
// the four collection counters. Touches no global.
#include <initializer_list>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"
#include "game/save/save_ini.h"

namespace {

using save::ReadReal;

constexpr char kSection[] = "gen";

struct Plain {
    const char* key;
    const GameVariable* target;
    double fallback;
};

void ReadPlain(ScriptFrame& frame, ZMObjectBase* self, std::initializer_list<Plain> keys) {
    for (const Plain& p : keys) Var(self, *p.target) = ReadReal(frame, kSection, p.key, p.fallback);
}

RValue ScrIniLoadSlotstats(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ini_load_slotstats, self, other, argc, args);
    frame.line(1);
    ReadPlain(frame, self, {{"base", &v_used, 0}, {"plin", &v_playIntro, 1}, {"sple0", &v_plvl, 1}, {"spjj", &v_plhp, 20}, {"sple1", &v_plep, 0}});
    Var(self, v_plem) = frame.call(fn_scr_get_emax, Var(self, v_plvl).get());
    // "sphs" and "tpot" are not written by the slot writer: both stay 0.
    ReadPlain(frame, self, {{"spli", &v_eq_li, 0}, {"cryo", &v_eq_cr, 0}, {"sphs", &v_eq_he, 0}, {"tpot", &v_eq_te, 0}, {"spjs", &v_eq_je, 0}});
    frame.line(2);
    Var(self, v_stage_n) = save::ReadString(frame, kSection, "stac", "Unknown");
    ReadPlain(frame, self, {{"stcr", &v_stage_r, 0}});
    Var(self, v_stage_nex) = frame.call(fn_scr_stage_getroom, Var(self, v_stage_r).get());
    ReadPlain(frame, self, {{"ngp", &v_ngplus, 0}, {"npg", &v_progress, 0}});
    frame.line(3);
    Var(self, v_time_tot) = 0;
    const CValue level = Var(self, v_ngplus).get();
    if (level == CValue(2)) Var(self, v_time_tot) = ReadReal(frame, kSection, "tcsa2", 0);
    if (level == CValue(1)) Var(self, v_time_tot) = ReadReal(frame, kSection, "tcsa1", 0);
    if (level == CValue(0)) Var(self, v_time_tot) = ReadReal(frame, kSection, "tcsa0", 0);
    frame.line(4);
    ReadPlain(frame, self, {{"yekp", &v_pKey, 0}, {"patt", &v_pKar, 0}, {"nSta1", &v_pHarvester, 0}, {"nSta2", &v_pKodama, 0}, {"nSta3", &v_pGuardians, 0}, {"nSta4", &v_pTeleporter, 0}});
    return frame.ret();
}

GameScript g_script("scr_ini_load_slotstats", &ScrIniLoadSlotstats);

}  // namespace
