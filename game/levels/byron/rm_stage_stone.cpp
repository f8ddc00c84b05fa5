// rm_stage_stone: the Outlands, the dead end beyond Vulcan Heat. The room code
// dims the room and stops rain and snow; the instance codes give the way out
// its room, make the crumbling, falling and breakable blocks, fill the chests
// (two rolled at random, two holding items 15 and 14, one big), number the
// terminals and the puzzle's plates, link the switches, lever, doors, ladders
// and the artifact by their flags, set the teleporters' targets, lay the
// wheelers' loops and the crawlers' runs, and keep two enemies for hard mode.
#include <cstdint>
#include <vector>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

constexpr char kRoom[] = "rm_stage_stone";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_stone_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.4;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    return frame.ret();
}

// One corner of a waypoint list, in room coordinates.
struct Corner {
    int32_t x, y;
};

// The waypoint lists the path enemies follow: those of codes 16, 40 and 41-45.
const std::vector<Corner> kLists[] = {
    {{904, 608}, {912, 616}, {912, 632}, {904, 640}, {856, 640}, {848, 632}, {848, 616}, {856, 608}},
    {{480, 432}, {488, 440}, {488, 456}, {480, 464}, {432, 464}, {424, 456}, {424, 440}, {432, 432}},
    {{824, 704}, {704, 704}, {696, 712}, {696, 760}, {704, 768}, {712, 768}, {712, 784}, {488, 784}, {488, 640}},
    {{488, 640}, {488, 784}, {712, 784}, {712, 768}, {704, 768}, {696, 760}, {696, 712}, {704, 704}, {824, 704}},
    {{488, 608}, {488, 600}, {480, 592}, {408, 592}, {408, 544}},
    {{408, 544}, {408, 592}, {480, 592}, {488, 600}, {488, 608}},
    {{408, 512}, {360, 512}},
};

// The path enemies: points (the last index), mode 1 for those that run there and
// back, then each pair of the list in order.
template <int32_t Number, int32_t Row, bool ThereAndBack>
RValue Path(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    const std::vector<Corner>& corners = kLists[Row];
    frame.line(1);
    Var(self, v_points) = static_cast<int32_t>(corners.size()) - 1;
    if (ThereAndBack) {
        frame.line(2);
        Var(self, v_mode) = 1;
    }
    frame.line(3);
    CValue cpo;
    int32_t i = 0;
    for (const Corner& c : corners) {
        CValue point;
        point[0] = c.x;
        point[1] = c.y;
        cpo[i++] = point;
    }
    Var(self, v_cpo) = cpo;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 2, false, &Units::SetTwo<2, v_tarx, 815, v_tary, 132>);
        GameInstanceCode(kRoom, 3, false, &Units::SetTwo<3, v_tarx, 25, v_tary, 432>);
        GameInstanceCode(kRoom, 17, false, &Units::SetTwo<17, v_tarx, 25, v_tary, 432>);
        GameInstanceCode(kRoom, 18, false, &Units::SetTwo<18, v_tarx, 30, v_tary, 502>);
        GameInstanceCode(kRoom, 28, false, &Units::SetTwo<28, v_tarx, 1240, v_tary, 800>);
        GameInstanceCode(kRoom, 29, false, &Units::SetTwo<29, v_tarx, 560, v_tary, 100>);
        GameInstanceCode(kRoom, 39, false, &Units::SetTwo<39, v_tarx, 900, v_tary, 430>);
        GameInstanceCode(kRoom, 71, false, &Units::SetTwo<71, v_tarx, 815, v_tary, 132>);
        GameInstanceCode(kRoom, 26, false, &Units::RandomLoot<26, 5>);
        GameInstanceCode(kRoom, 27, false, &Units::RandomLoot<27, 6>);
        GameInstanceCode(kRoom, 16, false, &Path<16, 0, false>);
        GameInstanceCode(kRoom, 40, false, &Path<40, 1, false>);
        GameInstanceCode(kRoom, 41, false, &Path<41, 2, true>);
        GameInstanceCode(kRoom, 42, false, &Path<42, 3, true>);
        GameInstanceCode(kRoom, 43, false, &Path<43, 4, true>);
        GameInstanceCode(kRoom, 44, false, &Path<44, 5, true>);
        GameInstanceCode(kRoom, 45, false, &Path<45, 6, true>);
    }
};
const Registration g_registration;

}  // namespace
