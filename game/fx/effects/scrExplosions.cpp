// The explosion spawners: scrExplosions scatters up to five explosions round
// a point at once, by chance; scrExplosionMulti places a spawner that fires
// nine of them one after another over a given time.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// One explosion at a random offset within the ranges (whole numbers, cut towards zero).
void Scatter(ScriptFrame& frame, const CValue& x, const CValue& y, const CValue& rangeX, const CValue& rangeY) {
    const int64_t rx = rangeX.toInt64();
    const int64_t ry = rangeY.toInt64();
    const CValue dx = frame.call(fn_irandom_range, -rx, rx);
    const CValue dy = frame.call(fn_irandom_range, -ry, ry);
    frame.call(fn_scr_create_depth, x + dx, y + dy, -400, obj::o_fx_explosion);
}

RValue ScrExplosions(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrExplosions, self, other, argc, args);
    frame.line(1);
    const CValue roll = frame.call(fn_irandom, 100);
    frame.line(2);
    if (!(roll > CValue(100) - frame.arg(4))) return frame.ret();
    frame.line(3);
    Scatter(frame, frame.arg(0), frame.arg(1), frame.arg(2), frame.arg(3));
    for (int more = 1; more <= 4; ++more) {
        frame.line(3 + more);
        if (frame.arg(5) > CValue(more)) Scatter(frame, frame.arg(0), frame.arg(1), frame.arg(2), frame.arg(3));
    }
    return frame.ret();
}

RValue ScrExplosionMulti(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrExplosionMulti, self, other, argc, args);
    frame.line(1);
    const CValue spawner = frame.call(fn_scr_create_depth, frame.arg(0), frame.arg(1), -420, obj::objFxExplosion);
    frame.line(2);
    for (ZMObjectBase* target : frame.with(spawner)) {
        Var(target, v_iRangeX) = frame.arg(2);
        Var(target, v_iRangeY) = frame.arg(3);
        Var(target, v_iTimer) = frame.arg(4);
    }
    frame.line(7);
    return frame.ret(spawner);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrExplosions, self, other, argc, args);
    frame.line(1);
    Global(gv_scrExplosions) = Method_New(&ScrExplosions);
    Global(gv_scrExplosionMulti) = Method_New(&ScrExplosionMulti);
    return frame.ret();
}

GameScript g_explosions("scrExplosions", &ScrExplosions);
GameScript g_multi("scrExplosionMulti", &ScrExplosionMulti);
GameGlobalScript g_file("scrExplosions", 10, &FileInit);

}  // namespace
