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
