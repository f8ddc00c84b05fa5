// The drawing area's one state record.
#include "engine/draw/draw_state.h"

namespace {

DrawState g_draw;

}  // namespace

DrawState& Draw_State() { return g_draw; }
