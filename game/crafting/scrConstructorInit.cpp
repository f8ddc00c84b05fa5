// scrConstructorInit(): the upgrade table iConstructor [id][name, the four
// requirement levels, description] on the caller, its row count and the list
// end; returns the last upgrade id, 13.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/crafting/folder_names.h"

namespace {

// Keeps the upgrades as a constant table and copies it into script arrays on the calling instance,
// where other scripts can read it. The position in kUpgrades is the upgrade id, so a new entry
// belongs at the end and the fixed size of 14 and the loop bound have to grow with it.
struct Upgrade {
    const char* name;
    int32_t need[4];  // categories at a quarter, a half, three quarters, all
    const char* description;
};

// In each entry the four numbers are cumulative like the scanning progress: {3, 3, 2, 1} asks for
// three categories at a quarter, three at a half, two at three quarters and one complete.
constexpr Upgrade kUpgrades[14] = {
    {"???", {1, 1, 1, 1}, "???"},
    {"Environment Library", {1, 0, 0, 0}, "Scan more Objects"},
    {"Betaverse Access", {1, 1, 0, 0}, "Connect yourself to the Grid"},
    {"Jet Tank Blueprint", {1, 1, 1, 0}, "Jetpack Fuel Efficiency"},
    {"Vantor Detector", {1, 1, 1, 1}, "Points to near Vantor"},
    {"Parry Reflector", {5, 0, 0, 0}, "Parry Timeframe +20%"},
    {"Sentinel Respawn", {2, 0, 0, 0}, "Sentinel Durability +2"},
    {"Sentinel Heal Mod", {3, 2, 0, 0}, "Increase Sentinel Heal Rate"},
    {"Sentinel Cooler", {3, 3, 2, 1}, "Sentinel reduces Burn Effect"},
    {"Sentinel Antidote", {3, 3, 3, 2}, "Sentinel Heals Poison"},
    {"Defender Respawn", {2, 1, 1, 1}, "Defender Durability +1"},
    {"Dual Defender", {2, 2, 1, 1}, "Craft up to 2 Defenders"},
    {"Defender Speed", {4, 4, 4, 4}, "Increased Defender Rotation Speed"},
    {"Triple Defender", {5, 5, 5, 5}, "Craft up to 3 Defenders"},
};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrConstructorInit, self, other, argc, args);
    frame.line(1);
    Var(self, v_listEnd) = 1;
    frame.line(2);
    CValue table;
    for (int32_t id = 0; id < 14; ++id) {
        CValue row;
        row[0] = kUpgrades[id].name;
        // The levels move up by one, need[0] to row[1] and need[3] to row[4], because row[0] is
        // the name; row[k] thus has the same k as P[k] in scrConstructorGetArray.
        for (int32_t k = 1; k <= 4; ++k) row[k] = kUpgrades[id].need[k - 1];
        row[5] = kUpgrades[id].description;
        table[id] = row;
    }
    Var(self, v_iConstructor) = table;
    frame.line(3);
    Var(self, v_iConstructorTotal) = frame.call(fn_array_length, Var(self, v_iConstructor).get());
    if (DebugLog_On())
        frame.call(fn_scr_debug_message, CValue("CONSTRUCTOR INIT!!! TOTAL ITEMS: ") +
                                             frame.call(fn_string, Var(self, v_iConstructorTotal).get()));
    return frame.ret(Var(self, v_iConstructorTotal).get() - CValue(1));
}

GameScript g_script("scrConstructorInit", &Script);

}  // namespace
