// scr_supercar_pos(): a rider keeps its horizontal distance (less 2 px) from
// the car it picked, the nearest one at its first call; with no car in the
// room it waits where it is.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Works in two phases remembered in the caller's mycar and xdi. Without an existing mycar, a call
// picks a car and records the horizontal offset to it; later calls set the caller's x from the
// car's x and that offset. If the car disappears, the next call searches again and measures a new
// offset.
constexpr double kNoone = -4;
constexpr double kLag = 2;

RValue ScrSupercarPos(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_supercar_pos, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_car).get() != CValue(1)) return frame.ret();
    frame.line(2);
    if (frame.call(fn_scrInstanceExists, Var(self, v_mycar).get()).truth()) {
        const CValue xdi = Var(self, v_xdi).get();
        ZMObjectBase* rider = self;
        for (ZMObjectBase* ridden : frame.with(Var(self, v_mycar).get())) {
            // A rider at 130 that picked a car at 100 has xdi 30; with the car at 110 it is put at
            // 138. Since xdi stays as recorded, the lag does not grow.
            Builtin(rider, b_x) = Builtin(ridden, b_x).get() + xdi - CValue(kLag);
            break;
        }
        return frame.ret();
    }
    frame.line(3);
    const CValue car = frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_supercar);
    // Returning before mycar is written lets the next call search again.
    if (car == CValue(kNoone)) return frame.ret();
    Var(self, v_mycar) = car;
    ZMObjectBase* rider = self;
    for (ZMObjectBase* ridden : frame.with(car)) {
        Var(rider, v_xdi) = Builtin(rider, b_x).get() - Builtin(ridden, b_x).get();
        break;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_supercar_pos, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_supercar_pos) = Method_New(&ScrSupercarPos);
    return frame.ret();
}

GameScript g_script("scr_supercar_pos", &ScrSupercarPos);
GameGlobalScript g_file("scr_supercar_pos", 10, &FileInit);

}  // namespace
