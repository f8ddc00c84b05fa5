// What rooms ask of the subsystems above them: effects (Effects_Install) and
// input (Input_Install), each filled once at start-up (physics goes through
// Physics_Provider()). A null entry does what is written beside it.
#pragma once

#include <cstdint>

struct RoomServices {
    // --- room start and end of other subsystems -----------------------------------
    void (*effectsRoomStart)() = nullptr;
    void (*effectsRoomEnd)() = nullptr;
    // Input state and the built-in effect systems (game start). Null: nothing.
    void (*clearInputAndEffects)() = nullptr;
};

RoomServices& Room_Services();
void Room_ResetServices();
