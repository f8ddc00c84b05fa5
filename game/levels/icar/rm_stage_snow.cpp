// rm_stage_snow: the North Silo between the Icebreaker and the Frozen Cape. The
// room code dims the silo and lets it snow; the instance codes keep one arrival
// by whether the player comes from the Frozen Cape, give the two exits their
// rooms, set the terminals, the held, loose and breakable blocks, the one-way
// platforms, the ice crusts under the arrivals, the
// teleporters, the wheelers' paths, the chests and the links of flags 1 to 5.
#include <cstdint>
#include <initializer_list>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/icar/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_snow";
using Units = RoomUnits<kRoom>;

// One corner of a wheeler's path, in room coordinates.
struct SnowCorner {
    double x, y;
};

// points and mode, then cpo cell by cell from the last point down to the
// first, x before y within a point.
void SnowPath(ScriptFrame& frame, std::initializer_list<SnowCorner> corners) {
    ZMObjectBase* self = frame.self();
    Var(self, v_points) = static_cast<double>(corners.size()) - 1;
    Var(self, v_mode) = 1;
    CValue cpo = Var(self, v_cpo).get();
    for (int32_t i = static_cast<int32_t>(corners.size()) - 1; i >= 0; --i) {
        const SnowCorner& c = corners.begin()[i];
        CValue point = cpo.isArray() && cpo.length() > i ? CValue(cpo[i]) : CValue();
        point[0] = c.x;
        point[1] = c.y;
        cpo[i] = point;
    }
    Var(self, v_cpo) = cpo;
}

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_snow_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.2;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 96;
    frame.line(4);
    Global(gv_thunder) = 0;
    return frame.ret();
}

// Codes 61 to 63: the wheelers running along the bar's top.
template <int32_t Number>
TEMPLATE_UNIT(UpperRail) {
    FRAME(Number);
    frame.line(1);
    SnowPath(frame, {{728, 72}, {296, 72}});
    return frame.ret();
}

// The arrival by every way but the Frozen Cape's (0) and by the Frozen Cape's (65).
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_ice});
    return frame.ret();
}

UNIT(65) {
    FRAME(65);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_ice});
    return frame.ret();
}

// Codes 39 and 40: two wheelers on the same loop round the top right block,
// three corners apart.
UNIT(39) {
    FRAME(39);
    frame.line(1);
    SnowPath(frame, {{944, 64}, {944, 80}, {952, 88}, {1128, 88}, {1136, 80}, {1136, 64}, {1128, 56}, {952, 56}});
    return frame.ret();
}

UNIT(40) {
    FRAME(40);
    frame.line(1);
    SnowPath(frame, {{1128, 88}, {1136, 80}, {1136, 64}, {1128, 56}, {952, 56}, {944, 64}, {944, 80}, {952, 88}});
    return frame.ret();
}

// The wheeler running under the bar.
UNIT(64) {
    FRAME(64);
    frame.line(1);
    SnowPath(frame, {{728, 104}, {296, 104}});
    return frame.ret();
}

UNIT(57) {
    FRAME(57);
    frame.line(1);
    Var(self, v_tid) = 4;
    Var(self, v_lvlup) = 1;
    return frame.ret();
}

// The counter of the uplinks still to make, which sets flag 5.
UNIT(74) {
    FRAME(74);
    frame.line(1);
    Var(self, v_iTerminal) = 1;
    Var(self, v_unlockid) = 5;
    return frame.ret();
}

UNIT(75) {
    FRAME(75);
    frame.line(1);
    Var(self, v_lid) = 6;
    Var(self, v_sBig) = 1;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 58, false, &Units::RandomLootOnOneLine<58, 3>);
        GameInstanceCode(kRoom, 59, false, &Units::RandomLootOnOneLine<59, 2>);
        GameInstanceCode(kRoom, 60, false, &Units::RandomLootOnOneLine<60, 1>);
        GameInstanceCode(kRoom, 61, false, &UpperRail<61>);
        GameInstanceCode(kRoom, 62, false, &UpperRail<62>);
        GameInstanceCode(kRoom, 63, false, &UpperRail<63>);
        Units::RegisterCodes({{0, &Code0}, {39, &Code39}, {40, &Code40}, {57, &Code57}, {64, &Code64}, {65, &Code65},
                              {74, &Code74}, {75, &Code75}});
    }
};
const Registration g_registration;

}  // namespace
