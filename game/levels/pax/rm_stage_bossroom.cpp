// rm_stage_bossroom: Energy Hub. The room code clears the darkness; the
// instance codes link the nine energy stations (terminal, readout and unlock
// lights, one light of each station lit the other way round), the portal
// terminal with the door to Dronetek HQ, the key insert with its door, the
// lifts, the exits and the arrival of the way the player came, the local
// teleporters' targets, the scan spots, the cycling lasers, the note and the
// patrolling walker.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_bossroom";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_bossroom_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    return frame.ret();
}

// The lifts: one-way platforms running up and down, starting the given way.
UNIT_T(Lift, int32_t Direction) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_platform) = 1;
    frame.line(2);
    Var(self, v_mo_dist_max) = 144;
    frame.line(3);
    Var(self, v_dir) = Direction;
    frame.line(4);
    Var(self, v_bottom) = 1;
    frame.line(5);
    Var(self, v_move) = 2;
    return frame.ret();
}

// The scan spots: what a scan shows, offset from the spot, under a flag.
UNIT_T(ScanSpot, int32_t Flag) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_corrX) = -32;
    frame.line(2);
    Var(self, v_corrY) = -32;
    frame.line(3);
    Var(self, v_unlockid) = Flag;
    frame.line(4);
    Var(self, v_scanOb) = obj::stage_scan_object;
    return frame.ret();
}

UNIT(14) {
    FRAME(14);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_emperor;
    return frame.ret();
}

UNIT(15) {
    FRAME(15);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_techroad;
    return frame.ret();
}

// The arrival from Dronetek HQ.
UNIT(16) {
    FRAME(16);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_emperor)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The hint at the key insert, while the player has no power core.
UNIT(60) {
    FRAME(60);
    frame.line(1);
    if (Global(gv_player_key).get() == CValue(0)) {
        frame.line(2);
        Var(self, v_trigid) = 63;
    } else {
        frame.line(4);
        frame.call(fn_instance_destroy);
    }
    return frame.ret();
}

// The arrival for every way in but Dronetek HQ.
UNIT(62) {
    FRAME(62);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_emperor)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(64) {
    FRAME(64);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 97);
    return frame.ret();
}

UNIT(65) {
    FRAME(65);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(64);
    return frame.ret();
}

template <int32_t Direction, int32_t... Numbers>
void RegisterLifts() {
    (GameInstanceCode(kRoom, Numbers, false, &Lift<Numbers, Direction>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        // The energy links: terminals, lights and the key insert's door.
        Units::RegisterSetOne<v_unlockid, 10, 0, 75>();
        Units::RegisterSetOne<v_unlockid, 1, 1, 25, 39>();
        Units::RegisterSetOne<v_unlockid, 2, 2, 26, 38, 45>();
        Units::RegisterSetOne<v_unlockid, 3, 3, 27, 40>();
        Units::RegisterSetOne<v_unlockid, 5, 4, 30, 43>();
        Units::RegisterSetOne<v_unlockid, 4, 5, 29, 41>();
        Units::RegisterSetOne<v_unlockid, 6, 31, 42>();
        Units::RegisterSetOne<v_unlockid, 7, 32, 44>();
        Units::RegisterSetOne<v_unlockid, 8, 46, 50, 53>();
        Units::RegisterSetOne<v_unlockid, 9, 47, 51, 54>();
        Units::RegisterSetOne<v_unlockid, 11, 59>();
        // The lights lit the other way round, one for each station.
        Units::RegisterSetTwo<v_reverse, 1, v_unlockid, 2, 24>();
        Units::RegisterSetTwo<v_reverse, 1, v_unlockid, 1, 28>();
        Units::RegisterSetTwo<v_reverse, 1, v_unlockid, 3, 33>();
        Units::RegisterSetTwo<v_reverse, 1, v_unlockid, 4, 34>();
        Units::RegisterSetTwo<v_reverse, 1, v_unlockid, 6, 35>();
        Units::RegisterSetTwo<v_reverse, 1, v_unlockid, 5, 36>();
        Units::RegisterSetTwo<v_reverse, 1, v_unlockid, 7, 37>();
        Units::RegisterSetTwo<v_reverse, 1, v_unlockid, 8, 48>();
        Units::RegisterSetTwo<v_reverse, 1, v_unlockid, 9, 49>();
        // The readouts.
        Units::RegisterSetOne<v_guardians, 1, 6>();
        Units::RegisterSetOne<v_screenoff, 1, 61>();
        Units::RegisterSetOne<v_iamboss, 2, 17>();
        Units::RegisterSetTwo<v_iamboss, 5, v_unlockid, 2, 18>();
        Units::RegisterSetOne<v_iamboss, 6, 19>();
        Units::RegisterSetOne<v_iamboss, 7, 20>();
        Units::RegisterSetOne<v_iamboss, 8, 21>();
        Units::RegisterSetOne<v_iamboss, 3, 22>();
        Units::RegisterSetOne<v_iamboss, 9, 23>();
        Units::RegisterSetTwo<v_iamboss, 12, v_unlockid, 8, 52>();
        Units::RegisterSetTwo<v_iamboss, 11, v_unlockid, 9, 55>();
        RegisterLifts<-1, 7, 12, 13, 57>();
        RegisterLifts<1, 8, 9, 10, 11, 56>();
        GameInstanceCode(kRoom, 14, false, &Code14);
        GameInstanceCode(kRoom, 15, false, &Code15);
        GameInstanceCode(kRoom, 16, false, &Code16);
        GameInstanceCode(kRoom, 62, false, &Code62);
        Units::RegisterSetTwo<v_tarx, 1070, v_tary, 616, 58>();
        Units::RegisterSetTwo<v_tarx, 1170, v_tary, 616, 66>();
        Units::RegisterSetTwo<v_tarx, 678, v_tary, 278, 67>();
        GameInstanceCode(kRoom, 60, false, &Code60);
        Units::RegisterSetOne<v_trigid, 62, 63>();
        GameInstanceCode(kRoom, 64, false, &Code64);
        GameInstanceCode(kRoom, 65, false, &Code65);
        GameInstanceCode(kRoom, 68, false, &ScanSpot<68, 7>);
        GameInstanceCode(kRoom, 69, false, &ScanSpot<69, 6>);
        Units::RegisterSetOne<v_onOff, 1, 70, 71, 72, 73>();
        Units::RegisterSetTwo<v_keyReq, 1, v_unlockid, 11, 74>();
    }
};
const Registration g_registration;

}  // namespace
