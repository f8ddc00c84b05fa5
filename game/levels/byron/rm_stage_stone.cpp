// rm_stage_stone: the Outlands, the dead end beyond Vulcan Heat. The room code
// dims the room and stops rain and snow; the instance codes give the way out
// its room, make the crumbling, falling and breakable blocks, fill the chests
// (two rolled at random, two holding items 15 and 14, one big), number the
// terminals and the puzzle's plates, link the switches, lever, doors, ladders
// and the artifact by their flags, set the teleporters' targets, lay the
// wheelers' loops and the crawlers' runs, and keep two enemies for hard mode.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/stage_families.h"
#include "game/script_names.h"

namespace {

GameVariable v_darkness("darkness");
GameVariable v_rain("rain");
GameVariable v_snow("snow");

GameVariable v_destination("destination");
GameVariable v_destroyable("destroyable");
GameVariable v_bottom("bottom");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_unlockid("unlockid");
GameVariable v_spawn("spawn");
GameVariable v_lvlup("lvlup");
GameVariable v_tid("tid");
GameVariable v_ladderkill("ladderkill");
GameVariable v_points("points");
GameVariable v_mode("mode");
GameVariable v_cpo("cpo");
GameVariable v_artifactId("artifactId");
GameVariable v_sBig("sBig");

constexpr char kRoom[] = "rm_stage_stone";

// The name of instance code n of this room.
template <int32_t Number>
const char* UnitName() {
    static const std::string name = std::string("tsk_RoomCC_") + kRoom + "_" + std::to_string(Number) + "_Create";
    return name.c_str();
}

#define FRAME(n) ScriptFrame frame(UnitName<n>(), self, other, result, argc, argv)

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_stage_stone_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_darkness) = 0.4;
    frame.line(2);
    Global(v_rain) = 0;
    frame.line(3);
    Global(v_snow) = 0;
    return frame.ret();
}

// Units that set one variable of their instance to a number.
template <int32_t Number, const GameVariable& Variable, int32_t Value>
RValue* SetOne(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    FRAME(Number);
    frame.line(1);
    Var(self, Variable) = Value;
    return frame.ret();
}

// Units that set two variables of their instance to numbers, in this order.
template <int32_t Number, const GameVariable& First, int32_t FirstValue, const GameVariable& Second,
          int32_t SecondValue>
RValue* SetTwo(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    FRAME(Number);
    frame.line(1);
    Var(self, First) = FirstValue;
    frame.line(2);
    Var(self, Second) = SecondValue;
    return frame.ret();
}

// The teleporters and the point they send the player to.
template <int32_t Number, int32_t X, int32_t Y>
RValue* Target(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    return SetTwo<Number, v_tarx, X, v_tary, Y>(self, other, result, argc, argv);
}

// Codes 26 and 27: chests rolling any drop.
template <int32_t Number, int32_t Slot>
RValue* RandomRoll(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_lid) = Slot;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    return frame.ret();
}

// Codes 56 and 64: enemies kept from the first hard mode up.
template <int32_t Number>
RValue* HardOnly(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    FRAME(Number);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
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
RValue* Path(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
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

#undef FRAME

// Registers the units that set one variable to one value, by number.
template <const GameVariable& Variable, int32_t Value, int32_t... Numbers>
void RegisterSetOne() {
    (GameInstanceCode(kRoom, Numbers, false, &SetOne<Numbers, Variable, Value>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        RegisterSetOne<v_destination, rm::rm_stage_inside, 0>();
        RegisterSetOne<v_destroyable, 1, 1, 21, 22>();
        RegisterSetOne<v_bottom, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 46, 47, 48, 49, 50, 51, 52, 67>();
        RegisterSetOne<v_bottom, 2, 55>();
        RegisterSetOne<v_lid, 1, 5>();
        RegisterSetOne<v_lid, 2, 19>();
        RegisterSetOne<v_lid, 7, 20>();
        RegisterSetOne<v_lid, 3, 24>();
        RegisterSetOne<v_lid, 4, 25>();
        RegisterSetOne<v_lid, 10, 68>();
        RegisterSetOne<v_unlockid, 1, 23, 38>();
        RegisterSetOne<v_unlockid, 2, 30, 34>();
        RegisterSetOne<v_unlockid, 3, 37>();
        RegisterSetOne<v_unlockid, 4, 57>();
        RegisterSetOne<v_unlockid, 5, 63, 65>();
        RegisterSetOne<v_tid, 1, 32>();
        RegisterSetOne<v_tid, 2, 33>();
        RegisterSetOne<v_tid, 4, 66>();
        RegisterSetOne<v_ladderkill, 1, 35, 72>();
        GameInstanceCode(kRoom, 2, false, &Target<2, 815, 132>);
        GameInstanceCode(kRoom, 3, false, &Target<3, 25, 432>);
        GameInstanceCode(kRoom, 17, false, &Target<17, 25, 432>);
        GameInstanceCode(kRoom, 18, false, &Target<18, 30, 502>);
        GameInstanceCode(kRoom, 28, false, &Target<28, 1240, 800>);
        GameInstanceCode(kRoom, 29, false, &Target<29, 560, 100>);
        GameInstanceCode(kRoom, 39, false, &Target<39, 900, 430>);
        GameInstanceCode(kRoom, 71, false, &Target<71, 815, 132>);
        GameInstanceCode(kRoom, 26, false, &RandomRoll<26, 5>);
        GameInstanceCode(kRoom, 27, false, &RandomRoll<27, 6>);
        GameInstanceCode(kRoom, 31, false, &SetTwo<31, v_lvlup, 1, v_tid, 3>);
        GameInstanceCode(kRoom, 36, false, &SetTwo<36, v_unlockid, 3, v_spawn, 2>);
        GameInstanceCode(kRoom, 58, false, &SetTwo<58, v_unlockid, 4, v_spawn, 3>);
        GameInstanceCode(kRoom, 59, false, &SetTwo<59, v_unlockid, 4, v_myid, 3>);
        GameInstanceCode(kRoom, 60, false, &SetTwo<60, v_unlockid, 4, v_myid, 4>);
        GameInstanceCode(kRoom, 61, false, &SetTwo<61, v_unlockid, 4, v_myid, 2>);
        GameInstanceCode(kRoom, 62, false, &SetTwo<62, v_unlockid, 4, v_myid, 1>);
        GameInstanceCode(kRoom, 53, false, &SetTwo<53, v_myid, 15, v_lid, 8>);
        GameInstanceCode(kRoom, 54, false, &SetTwo<54, v_myid, 14, v_lid, 9>);
        GameInstanceCode(kRoom, 69, false, &SetTwo<69, v_artifactId, 2, v_unlockid, 6>);
        GameInstanceCode(kRoom, 70, false, &SetTwo<70, v_lid, 11, v_sBig, 1>);
        GameInstanceCode(kRoom, 56, false, &HardOnly<56>);
        GameInstanceCode(kRoom, 64, false, &HardOnly<64>);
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
