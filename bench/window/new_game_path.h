// The way a player starts a new game, played tick by tick through the
// engine's keyboard input: the main menu's start row, an empty save slot
// chosen and confirmed, the story screen skipped, the intro sequences, and
// in the start stage the steered tribble walked right until the clone
// machine brings the player in.
#pragma once

#include <cstdint>
#include <string>

class CNewGamePath {
public:
    // Called after every tick of the main loop: presses and releases keys
    // for the room that is current. Returns false once the path is stuck (a
    // room it does not expect, or too many ticks in one room).
    bool AfterTick();
    // The start stage is current.
    bool InStartStage() const;
    // The player stands in the start stage and the keys are released.
    bool PlayerIn() const { return m_playerIn; }
    // What went wrong when AfterTick answered false.
    const std::string& Problem() const { return m_problem; }

private:
    void Press(int32_t key);
    void ReleaseKeys();

    int32_t m_room = -1;
    int32_t m_ticksInRoom = 0;
    int32_t m_pressed = -1;   // the key pressed for one tick, -1 none
    bool m_rightHeld = false;
    bool m_playerIn = false;
    std::string m_problem;
};
