// o_stage_puzzlecom: the progress display of a four-plate puzzle: its frame
// follows the sequence entered so far in its tier.
#include <iterator>
#include <string_view>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"
#include "game/stage/movers/puzzle_sequence.h"

namespace {

// The frames by sequence; any other sequence shows frame 0.
constexpr std::string_view kFrames[] = {"1", "12", "123", "1234", "2", "3", "4"};

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_puzzlecom_Create_0, self, other);
    frame.line(1);
    Var(self, v_tier) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_puzzlecom_Draw_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    const CValue sequence = puzzle_sequence(Var(self, v_tier).get());
    const std::string_view s = sequence.isString() ? std::string_view(sequence.text()) : std::string_view();
    int shown = 0;
    for (size_t i = 0; i < std::size(kFrames); ++i)
        if (s == kFrames[i]) shown = int(i) + 1;
    Builtin(self, b_image_index) = shown;
    frame.line(2);
    frame.call(fn_draw_self);
}

GameEvent g_create("o_stage_puzzlecom", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_puzzlecom", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
