// scrMiniGameRandomize(): draws a new set of obstacles for the terminal's hacking
// game: the three flight walls, and the three tunnel gates with their turn (gate 3
// always turned against gate 1) and their enlarged pictures.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/minigames/folder_names.h"

namespace {

// The results go into the calling instance's variables and the return value carries none of them.
// The small gate pictures are drawn before the big ones are set, because each big picture is
// picked by reading the small one.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrMiniGameRandomize, self, other, argc, args);
    frame.line(1);
    Var(self, v_iObstacle) = frame.call(fn_choose, 1, 3, 4, 5);
    // The three draws are independent, so 4, 4, 4 can come out. The lists differ by place: 1 can
    // turn up only in the first, 2 only in the second, and 6 and 7 only in the second and third.
    Var(self, v_iObstacle2) = frame.call(fn_choose, 2, 3, 4, 5, 6, 7);
    Var(self, v_iObstacle3) = frame.call(fn_choose, 3, 4, 5, 6, 7);
    frame.line(4);
    Var(self, v_gameScale1) = frame.call(fn_choose, 1, -1);
    Var(self, v_gameScale2) = frame.call(fn_choose, 1, -1);
    // Derived, not drawn: gate 1 at 1 gives -1 here, and -1 gives 1, so the two never share a
    // turn. Gate 2 is free to match either.
    Var(self, v_gameScale3) = Var(self, v_gameScale1).get() * -1;
    frame.line(7);
    Var(self, v_gameObstacle1) = frame.call(fn_choose, spr::tunnel_gate_a_small, spr::tunnel_gate_b_small);
    Var(self, v_gameObstacle2) = frame.call(fn_choose, spr::tunnel_gate_b_small, spr::tunnel_gate_c_small);
    // The repeated entry weights the draw: C comes up two times in three, B once.
    Var(self, v_gameObstacle3) = frame.call(fn_choose, spr::tunnel_gate_b_small, spr::tunnel_gate_c_small, spr::tunnel_gate_c_small);
    frame.line(10);
    // A is the default for all three; the tests below replace it where the small picture is B or
    // C, so this must run before them.
    Var(self, v_gameObstaBig1) = spr::tunnel_gate_a_big;
    Var(self, v_gameObstaBig2) = spr::tunnel_gate_a_big;
    Var(self, v_gameObstaBig3) = spr::tunnel_gate_a_big;
    frame.line(13);
    if (Var(self, v_gameObstacle1).get() == spr::tunnel_gate_b_small) Var(self, v_gameObstaBig1) = spr::tunnel_gate_b_big;
    if (Var(self, v_gameObstacle2).get() == spr::tunnel_gate_b_small) Var(self, v_gameObstaBig2) = spr::tunnel_gate_b_big;
    if (Var(self, v_gameObstacle3).get() == spr::tunnel_gate_b_small) Var(self, v_gameObstaBig3) = spr::tunnel_gate_b_big;
    frame.line(16);
    if (Var(self, v_gameObstacle1).get() == spr::tunnel_gate_c_small) Var(self, v_gameObstaBig1) = spr::tunnel_gate_c_big;
    if (Var(self, v_gameObstacle2).get() == spr::tunnel_gate_c_small) Var(self, v_gameObstaBig2) = spr::tunnel_gate_c_big;
    if (Var(self, v_gameObstacle3).get() == spr::tunnel_gate_c_small) Var(self, v_gameObstaBig3) = spr::tunnel_gate_c_big;
    return frame.ret();
}

GameScript g_script("scrMiniGameRandomize", &Script);

}  // namespace
