// scrInvArtifactsInit(): the artifact list iArtifacts [number][name,
// description, third line] and the printer's variables on the caller.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/crafting/folder_names.h"

namespace {

// Copies a constant text table into a script array on the calling instance and resets the printer
// state that scrInvArtifacts works with each frame. Row 0 is a filler that keeps the row index
// equal to the artifact number 1-10.
constexpr const char* kArtifacts[11][3] = {
    {"Unknown Item", "", "???"},
    {"Heat Absorber", "Allows you to survive extreme heat", "Tested on Byron"},
    {"Lava Boots", "Allows you resist Lava for 1 second", "Dash and Jump to reset timer"},
    {"Jetpack", "Allows you to fly near Fuel Stations", "Requires Fuel Station"},
    {"Frost Absorber", "Full Psi in Sub-Zero Environment", "Tested on Icar"},
    {"Spike Boots", "Allows you to have grip on Ice", "Tested on Icar"},
    {"Spacesuit", "Allows you to survive in space", "Tested on Outpost 23"},
    {"Lung Implant", "Allows you to breathe underwater", "Auto Charging"},
    {"Neurolink Mod", "Reduce Teleportation Costs by 50%", "Flipper One"},
    {"Jetpack Mod", "Improves Jetpack Fuel Efficiency +100%", "Fly Robin Fly"},
    {"Gravity Boots", "Allows you to have grip in Space", "Tested on Outpost 23"},
};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInvArtifactsInit, self, other, argc, args);
    frame.line(1);
    Var(self, v_iPrint) = 0;
    // scrInvArtifacts adds 2 per held frame and takes off 1 per released frame, so 180 means 90
    // frames to fill and 180 to drain.
    Var(self, v_iPrintMax) = 180;
    // 0 is below the lowest selectable artifact, so the first drawn frame sees a change and
    // records the selection.
    Var(self, v_iRidoSet) = 0;
    // One cost for all artifacts; scrInvArtifacts both compares the stored energy with it and
    // subtracts it.
    Var(self, v_artifactCost) = 1200;
    frame.line(2);
    CValue list;
    for (int32_t n = 10; n >= 0; --n) {
        CValue row;
        for (int32_t c = 2; c >= 0; --c) row[c] = kArtifacts[n][c];
        list[n] = row;
    }
    Var(self, v_iArtifacts) = list;
    return frame.ret();
}

GameScript g_script("scrInvArtifactsInit", &Script);

}  // namespace
