// The creation code of the exits that the generated stage rooms place at
// their edges: each exit gets the room of the neighbouring stage on its side
// (by the stage exit table) as its destination, and the turn the world map
// reads its side by (left 0, up 90, right 180, down 270).
#include <cstdint>
#include <string>
#include <utility>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_destination("destination");
const BuiltinName b_image_angle("image_angle");

struct PlacedExit {
    const char* room;
    int32_t number;
    int32_t destination;
    int32_t angle;
};

constexpr PlacedExit kExits[] = {
    {"rm_stage_cave", 2601, rm::rm_stage_casual, 0},
    {"rm_stage_cave", 2602, rm::rm_stage_start, 90},
    {"rm_stage_cave", 2603, rm::rm_stage_garage, 180},
    {"rm_stage_cave", 2604, rm::rm_stage_cavehide, 270},
    {"rm_stage_deadend", 2603, rm::rm_stage_stone, 180},
    {"rm_stage_jump", 2603, rm::rm_stage_tower, 180},
    {"rm_stage_road", 2601, rm::rm_stage_garage, 0},
    {"rm_stage_road", 2604, rm::rm_stage_roboss, 270},
    {"rm_stage_roboss", 2602, rm::rm_stage_road, 90},
    {"rm_stage_roboss", 2603, rm::rm_stage_lab, 180},
    {"rm_stage_stone", 2601, rm::rm_stage_deadend, 0},
    {"rm_stage_stone", 2603, rm::rm_stage_underwater, 180},
    {"rm_stage_tower", 2601, rm::rm_stage_jump, 0},
    {"rm_stage_tower", 2603, rm::rm_stage_ladders, 180},
    {"rm_stage_tower", 2604, rm::rm_stage_lift, 270},
    {"rm_stage_lift", 2602, rm::rm_stage_tower, 90},
    {"rm_stage_lift", 2603, rm::rm_stage_production, 180},
    {"rm_stage_lift", 2604, rm::rm_stage_lab, 270},
    {"rm_stage_lab", 2601, rm::rm_stage_roboss, 0},
    {"rm_stage_lab", 2602, rm::rm_stage_lift, 90},
    {"rm_stage_lab", 2603, rm::rm_stage_entrance, 180},
    {"rm_stage_lab", 2604, rm::rm_stage_industrial, 270},
    {"rm_stage_industrial", 2602, rm::rm_stage_lab, 90},
    {"rm_stage_industrial", 2603, rm::rm_stage_descent, 180},
    {"rm_stage_industrial", 2604, rm::rm_stage_underwater, 270},
    {"rm_stage_underwater", 2601, rm::rm_stage_stone, 0},
    {"rm_stage_underwater", 2602, rm::rm_stage_industrial, 90},
    {"rm_stage_underwater", 2603, rm::rm_stage_castle, 180},
    {"rm_stage_sky", 2602, rm::rm_stage_secret3, 90},
    {"rm_stage_sky", 2603, rm::rm_stage_platforms, 180},
    {"rm_stage_sky", 2604, rm::rm_stage_ladders, 270},
    {"rm_stage_ladders", 2601, rm::rm_stage_tower, 0},
    {"rm_stage_ladders", 2602, rm::rm_stage_sky, 90},
    {"rm_stage_production", 2601, rm::rm_stage_lift, 0},
    {"rm_stage_production", 2603, rm::rm_stage_inside, 180},
    {"rm_stage_entrance", 2601, rm::rm_stage_lab, 0},
    {"rm_stage_entrance", 2603, rm::rm_stage_forest, 180},
    {"rm_stage_descent", 2601, rm::rm_stage_industrial, 0},
    {"rm_stage_descent", 2604, rm::rm_stage_castle, 270},
    {"rm_stage_castle", 2601, rm::rm_stage_underwater, 0},
    {"rm_stage_castle", 2602, rm::rm_stage_descent, 90},
    {"rm_stage_castle", 2603, rm::rm_stage_pool, 180},
    {"rm_stage_platforms", 2601, rm::rm_stage_sky, 0},
    {"rm_stage_platforms", 2604, rm::rm_stage_darkfire, 270},
    {"rm_stage_darkfire", 2602, rm::rm_stage_platforms, 90},
    {"rm_stage_darkfire", 2603, rm::rm_stage_run, 180},
    {"rm_stage_inside", 2601, rm::rm_stage_production, 0},
    {"rm_stage_inside", 2603, rm::rm_stage_tech, 180},
    {"rm_stage_inside", 2604, rm::rm_stage_forest, 270},
    {"rm_stage_forest", 2601, rm::rm_stage_entrance, 0},
    {"rm_stage_forest", 2602, rm::rm_stage_inside, 90},
    {"rm_stage_forest", 2603, rm::rm_stage_secret2, 180},
    {"rm_stage_forest", 2604, rm::rm_stage_dungeon, 270},
    {"rm_stage_dungeon", 2601, rm::rm_stage_secret, 0},
    {"rm_stage_dungeon", 2602, rm::rm_stage_forest, 90},
    {"rm_stage_dungeon", 2603, rm::rm_stage_snow, 180},
    {"rm_stage_dungeon", 2604, rm::rm_stage_pool, 270},
    {"rm_stage_pool", 2601, rm::rm_stage_castle, 0},
    {"rm_stage_pool", 2602, rm::rm_stage_dungeon, 90},
    {"rm_stage_run", 2601, rm::rm_stage_darkfire, 0},
    {"rm_stage_run", 2603, rm::rm_stage_runaway, 180},
    {"rm_stage_run", 2604, rm::rm_stage_tech, 270},
    {"rm_stage_tech", 2601, rm::rm_stage_inside, 0},
    {"rm_stage_tech", 2602, rm::rm_stage_run, 90},
    {"rm_stage_tech", 2603, rm::rm_stage_transfer, 180},
    {"rm_stage_ice", 2603, rm::rm_stage_transit, 180},
    {"rm_stage_ice", 2604, rm::rm_stage_snow, 270},
    {"rm_stage_snow", 2601, rm::rm_stage_dungeon, 0},
    {"rm_stage_snow", 2602, rm::rm_stage_ice, 90},
    {"rm_stage_wasteland", 2602, rm::rm_stage_minigame, 90},
    {"rm_stage_wasteland", 2603, rm::rm_stage_techroad, 180},
    {"rm_stage_wasteland", 2604, rm::rm_stage_fall, 270},
    {"rm_stage_fall", 2602, rm::rm_stage_wasteland, 90},
    {"rm_stage_fall", 2604, rm::rm_stage_giant, 270},
    {"rm_stage_giant", 2601, rm::rm_stage_transfer, 0},
    {"rm_stage_giant", 2602, rm::rm_stage_fall, 90},
    {"rm_stage_factory", 2601, rm::rm_stage_transit, 0},
    {"rm_stage_factory", 2603, rm::rm_stage_vrxb, 180},
    {"rm_stage_factory", 2604, rm::rm_stage_desert, 270},
    {"rm_stage_desert", 2602, rm::rm_stage_factory, 90},
    {"rm_stage_desert", 2604, rm::rm_stage_underground, 270},
    {"rm_stage_underground", 2602, rm::rm_stage_desert, 90},
    {"rm_stage_underground", 2603, rm::rm_stage_mech, 180},
    {"rm_stage_techroad", 2601, rm::rm_stage_wasteland, 0},
    {"rm_stage_techroad", 2604, rm::rm_stage_park, 270},
    {"rm_stage_park", 2602, rm::rm_stage_techroad, 90},
    {"rm_stage_park", 2604, rm::rm_stage_gateway, 270},
    {"rm_stage_gateway", 2601, rm::rm_stage_vr2, 0},
    {"rm_stage_gateway", 2602, rm::rm_stage_park, 90},
    {"rm_stage_gateway", 2603, rm::rm_stage_bossroom, 180},
    {"rm_stage_gateway", 2604, rm::rm_stage_wildlands, 270},
    {"rm_stage_wildlands", 2602, rm::rm_stage_gateway, 90},
    {"rm_stage_wildlands", 2604, rm::rm_stage_mechanism, 270},
    {"rm_stage_mechanism", 2602, rm::rm_stage_wildlands, 90},
    {"rm_stage_mechanism", 2604, rm::rm_stage_mech, 270},
    {"rm_stage_mech", 2601, rm::rm_stage_underground, 0},
    {"rm_stage_mech", 2602, rm::rm_stage_mechanism, 90},
    {"rm_stage_mech", 2603, rm::rm_stage_arena, 180},
    {"rm_stage_emperor", 2601, rm::rm_stage_bossroom, 0},
    {"rm_stage_vr", 2601, rm::rm_stage_lab, 0},
    {"rm_stage_vr", 2602, rm::rm_stage_lab, 90},
    {"rm_stage_vr", 2603, rm::rm_stage_lab, 180},
    {"rm_stage_vr", 2604, rm::rm_stage_lab, 270},
    {"rm_stage_garage", 2601, rm::rm_stage_cave, 0},
    {"rm_stage_garage", 2603, rm::rm_stage_road, 180},
    {"rm_stage_secret", 2601, rm::rm_stage_dungeon, 0},
    {"rm_stage_secret", 2602, rm::rm_stage_dungeon, 90},
    {"rm_stage_secret", 2603, rm::rm_stage_dungeon, 180},
    {"rm_stage_secret", 2604, rm::rm_stage_dungeon, 270},
    {"rm_stage_secret2", 2601, rm::rm_stage_forest, 0},
    {"rm_stage_secret2", 2602, rm::rm_stage_forest, 90},
    {"rm_stage_secret2", 2603, rm::rm_stage_forest, 180},
    {"rm_stage_secret2", 2604, rm::rm_stage_forest, 270},
    {"rm_stage_secret3", 2601, rm::rm_stage_sky, 0},
    {"rm_stage_secret3", 2602, rm::rm_stage_sky, 90},
    {"rm_stage_secret3", 2603, rm::rm_stage_sky, 180},
    {"rm_stage_secret3", 2604, rm::rm_stage_sky, 270},
    {"rm_stage_transfer", 2601, rm::rm_stage_tech, 0},
    {"rm_stage_transfer", 2603, rm::rm_stage_giant, 180},
    {"rm_stage_transfer", 2604, rm::rm_stage_transit, 270},
    {"rm_stage_transit", 2601, rm::rm_stage_ice, 0},
    {"rm_stage_transit", 2602, rm::rm_stage_transfer, 90},
    {"rm_stage_transit", 2603, rm::rm_stage_factory, 180},
    {"rm_stage_bossroom", 2601, rm::rm_stage_gateway, 0},
    {"rm_stage_bossroom", 2603, rm::rm_stage_emperor, 180},
    {"rm_stage_minigame", 2604, rm::rm_stage_wasteland, 270},
    {"rm_stage_arena", 2601, rm::rm_stage_mech, 0},
    {"rm_stage_vr2", 2601, rm::rm_stage_tech, 0},
    {"rm_stage_vrx", 2601, rm::rm_stage_gateway, 0},
    {"rm_stage_runaway", 2601, rm::rm_stage_run, 0},
    {"rm_stage_casual", 2603, rm::rm_stage_cave, 180},
    {"rm_stage_starthide", 2603, rm::rm_stage_start, 180},
    {"rm_stage_cavehide", 2603, rm::rm_stage_cave, 180},
    {"rm_stage_start", 2601, rm::rm_stage_starthide, 0},
    {"rm_stage_start", 2604, rm::rm_stage_cave, 270},
};
constexpr size_t kExitCount = sizeof(kExits) / sizeof(kExits[0]);

template <size_t Row>
RValue* ExitCreate(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    static const std::string name =
        std::string("tsk_RoomCC_") + kExits[Row].room + "_" + std::to_string(kExits[Row].number) + "_Create";
    ScriptFrame frame(name.c_str(), self, other, result, argc, argv);
    frame.line(1);
    Var(self, v_destination) = kExits[Row].destination;
    frame.line(2);
    Builtin(self, b_image_angle) = kExits[Row].angle;
    return frame.ret();
}

template <size_t... Rows>
void RegisterExits(std::index_sequence<Rows...>) {
    (GameInstanceCode(kExits[Rows].room, kExits[Rows].number, false, &ExitCreate<Rows>), ...);
}

struct ExitRegistration {
    ExitRegistration() { RegisterExits(std::make_index_sequence<kExitCount>()); }
};
const ExitRegistration g_exits;

}  // namespace
