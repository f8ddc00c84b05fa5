// The way a player starts a new game, played tick by tick through the engine's keyboard input.
#include "bench/window/new_game_path.h"

#include <cstdio>

#include "engine/host/frame_step.h"
#include "engine/input/io_messages.h"
#include "engine/object/object.h"
#include "game/asset_ids.h"

namespace {

constexpr int32_t kEnter = 13;
constexpr int32_t kEscape = 27;
constexpr int32_t kRight = 39;
// A room the path waits in longer than this (ticks) is a stuck path.
constexpr int32_t kMaxTicksInRoom = 60 * 90;
// The ticks between two presses in the menus, the story screen's skips.
constexpr int32_t kMenuPressGap = 20;
constexpr int32_t kFirstMenuPress = 30;

bool HasInstance(int32_t object) {
    const CObject* record = Object_GetByIndex(object);
    return record != nullptr && record->m_instances.first != nullptr;
}

}  // namespace

bool CNewGamePath::InStartStage() const { return Run_CurrentRoomIndex() == rm::rm_stage_ionStart; }

void CNewGamePath::Press(int32_t key) {
    IO_OnKeyDown(key, 0, false);
    m_pressed = key;
}

void CNewGamePath::ReleaseKeys() {
    if (m_pressed >= 0) IO_OnKeyUp(m_pressed, 0);
    m_pressed = -1;
}

bool CNewGamePath::AfterTick() {
    // A press lasts one tick.
    ReleaseKeys();
    const int32_t room = Run_CurrentRoomIndex();
    if (room != m_room) {
        std::fprintf(stderr, "new game: room %d after %d ticks in room %d\n", room, m_ticksInRoom, m_room);
        m_room = room;
        m_ticksInRoom = 0;
    }
    ++m_ticksInRoom;
    const bool pressTick = m_ticksInRoom >= kFirstMenuPress && m_ticksInRoom % kMenuPressGap == 0;
    if (room == rm::rm_init || room == rm::rm_intro) {
        // Start-up and the intro sequences play by themselves.
    } else if (room == rm::rm_menu || room == rm::rm_saveslot) {
        // The first press lights the start row (or selects the empty slot),
        // the second confirms it.
        if (pressTick) Press(kEnter);
    } else if (room == rm::rm_story) {
        if (pressTick) Press(kEscape);
    } else if (room == rm::rm_stage_ionStart) {
        if (!m_playerIn && HasInstance(obj::o_player)) {
            IO_OnKeyUp(kRight, 0);
            m_rightHeld = false;
            m_playerIn = true;
        } else if (!m_playerIn && !m_rightHeld) {
            IO_OnKeyDown(kRight, 0, false);
            m_rightHeld = true;
        }
        return true;
    } else {
        m_problem = "the new game left its way in room " + std::to_string(room);
        return false;
    }
    if (m_ticksInRoom > kMaxTicksInRoom) {
        m_problem = "stuck in room " + std::to_string(room);
        return false;
    }
    return true;
}
