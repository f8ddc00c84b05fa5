// The creation code of the terminals, displays and stations that stage rooms
// place: each instance gets its number, flag, readout or mode, one row per
// placed instance (the room, its creation-code number and up to two settings).
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_tid("tid");
GameVariable v_unlockid("unlockid");
GameVariable v_iamboss("iamboss");
GameVariable v_guardians("guardians");
GameVariable v_myid("myid");

struct Setting {
    const NameSlot* variable;
    double value;
};

struct PlacedFixture {
    const char* room;
    int32_t number;
    Setting first;
    Setting second;
};

constexpr Setting kNone{nullptr, 0};

// Uplink terminals (2801 on), boss terminals (2811 on), displays (2831 on), signs (2851 on).
const PlacedFixture kFixtures[] = {
    // The Energy Hub: the guardian (1-4), power-node (5-8), arena (9) and portal (10) terminals,
    {"rm_stage_bossroom", 2811, {&v_unlockid, 1}, kNone},
    {"rm_stage_bossroom", 2812, {&v_unlockid, 2}, kNone},
    {"rm_stage_bossroom", 2813, {&v_unlockid, 3}, kNone},
    {"rm_stage_bossroom", 2814, {&v_unlockid, 4}, kNone},
    {"rm_stage_bossroom", 2815, {&v_unlockid, 5}, kNone},
    {"rm_stage_bossroom", 2816, {&v_unlockid, 6}, kNone},
    {"rm_stage_bossroom", 2817, {&v_unlockid, 7}, kNone},
    {"rm_stage_bossroom", 2818, {&v_unlockid, 8}, kNone},
    {"rm_stage_bossroom", 2819, {&v_unlockid, 9}, kNone},
    {"rm_stage_bossroom", 2820, {&v_unlockid, 10}, kNone},
    // its link readouts and the portal and guardian energy readouts.
    {"rm_stage_bossroom", 2831, {&v_iamboss, 2}, kNone},
    {"rm_stage_bossroom", 2832, {&v_iamboss, 5}, kNone},
    {"rm_stage_bossroom", 2833, {&v_iamboss, 6}, kNone},
    {"rm_stage_bossroom", 2834, {&v_iamboss, 7}, kNone},
    {"rm_stage_bossroom", 2835, {&v_iamboss, 8}, kNone},
    {"rm_stage_bossroom", 2836, {&v_iamboss, 3}, kNone},
    {"rm_stage_bossroom", 2837, {&v_iamboss, 9}, kNone},
    {"rm_stage_bossroom", 2838, {&v_iamboss, 12}, kNone},
    {"rm_stage_bossroom", 2839, {&v_iamboss, 11}, kNone},
    {"rm_stage_bossroom", 2840, {&v_iamboss, 0}, {&v_guardians, 0}},
    {"rm_stage_bossroom", 2841, {&v_iamboss, 0}, {&v_guardians, 1}},
    // The Drone Arena's terminal starts the waves under flag 1.
    {"rm_stage_arena", 2811, {&v_unlockid, 1}, kNone},
    // The Energy Flux difficulty panels.
    {"rm_stage_casual", 2831, {&v_myid, 0}, kNone},
    {"rm_stage_casual", 2832, {&v_myid, 1}, kNone},
};
constexpr size_t kFixtureCount = sizeof(kFixtures) / sizeof(kFixtures[0]);

template <size_t Row>
RValue* FixtureCreate(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    static const std::string name = std::string("tsk_RoomCC_") + kFixtures[Row].room + "_" +
                                    std::to_string(kFixtures[Row].number) + "_Create";
    ScriptFrame frame(name.c_str(), self, other, result, argc, argv);
    frame.line(1);
    for (const Setting& s : {kFixtures[Row].first, kFixtures[Row].second})
        if (s.variable) Var(self, *s.variable) = s.value;
    return frame.ret();
}

template <size_t... Rows>
void RegisterFixtures(std::index_sequence<Rows...>) {
    (GameInstanceCode(kFixtures[Rows].room, kFixtures[Rows].number, false, &FixtureCreate<Rows>), ...);
}

struct FixtureRegistration {
    FixtureRegistration() { RegisterFixtures(std::make_index_sequence<kFixtureCount>()); }
};
const FixtureRegistration g_fixtures;

}  // namespace
