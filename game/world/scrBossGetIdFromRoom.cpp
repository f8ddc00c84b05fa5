// scrBossGetIdFromRoom(room): the number of the boss in a room, 0 for a room without one.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/world/boss_rooms.h"
#include "game/world/folder_names.h"

namespace {

RValue ScrBossGetIdFromRoom(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrBossGetIdFromRoom, self, other, argc, args);
    const CValue& room = frame.arg(0);
    frame.line(1);
    for (const BossRoom& b : kBossRooms)
        if (room == CValue(b.room)) return frame.ret(b.boss);
    return frame.ret(0);
}

GameScript g_script("scrBossGetIdFromRoom", &ScrBossGetIdFromRoom);

}  // namespace
