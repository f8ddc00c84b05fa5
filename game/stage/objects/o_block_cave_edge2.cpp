// o_block_cave_edge2: a cave edge block; placed flipped with the plain edge sprite it takes
// the hanging edge sprite after its first drawn frame.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/stage/cave_edge.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) { CaveEdge_Create(self, other, "tsk_Object_o_block_cave_edge2_Create_0"); }
void Draw(ZMObjectBase* self, ZMObjectBase* other) { CaveEdge_Draw(self, other, "tsk_Object_o_block_cave_edge2_Draw_0"); }

GameEvent g_create("o_block_cave_edge2", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_block_cave_edge2", EVENT_DRAW, 0, &Draw);

}  // namespace
