// The creation code of the side creators that the generated stage rooms place
// inside each exit: a side creator stays only when the player comes from the
// neighbouring stage on its side (global.stage_prev is that stage's room), and
// then removes the room's other creators, so the player arrives at that side;
// otherwise it removes itself and the room's default creator brings the player in.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/rooms/stage_exit_table.h"

namespace {

GameVariable v_stage_prev("stage_prev");

// A side creator's number is its exit's number plus this.
constexpr int32_t kEntryOffset = 100;

template <size_t Row>
RValue* EntryCreate(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    static const std::string name = std::string("tsk_RoomCC_") + kStageExits[Row].room + "_" +
                                    std::to_string(kStageExits[Row].number + kEntryOffset) + "_Create";
    ScriptFrame frame(name.c_str(), self, other, result, argc, argv);
    frame.line(1);
    if (Global(v_stage_prev).get() != CValue(kStageExits[Row].destination)) {
        frame.line(2);
        frame.call(fn_instance_destroy);
        return frame.ret();
    }
    frame.line(4);
    // Inside with, self names each creator in turn: keep this one's own.
    ZMObjectBase* const me = self;
    for (ZMObjectBase* creator : frame.with(obj::o_player_creator)) {
        if (creator != me) frame.call(fn_instance_destroy);
    }
    return frame.ret();
}

template <size_t... Rows>
void RegisterEntries(std::index_sequence<Rows...>) {
    (GameInstanceCode(kStageExits[Rows].room, kStageExits[Rows].number + kEntryOffset, false, &EntryCreate<Rows>),
     ...);
}

struct EntryRegistration {
    EntryRegistration() { RegisterEntries(std::make_index_sequence<kStageExitCount>()); }
};
const EntryRegistration g_entries;

}  // namespace
