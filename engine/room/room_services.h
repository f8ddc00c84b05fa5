// What rooms ask of the subsystems above them: physics (Physics_InstallNull),
// sprite facts (Sprite_Install), effects (Effects_Install), input
// (Input_Install) and the debugger (Debugger_Install), each filled
// once at start-up. A null entry does what is written beside it.
#pragma once

#include <cstdint>

class CPhysicsWorld;

struct RoomServices {
    // --- physics ------------------------------------------------------------------
    // The room's world (null: none is made).
    CPhysicsWorld* (*createPhysicsWorld)(float pixelsToMetres, int32_t updateRate, float gravityX,
                                         float gravityY) = nullptr;
    CPhysicsWorld* (*copyPhysicsWorld)(CPhysicsWorld* source) = nullptr;
    void (*freePhysicsWorld)(CPhysicsWorld* world) = nullptr;
    // --- room start and end of other subsystems -----------------------------------
    void (*effectsRoomStart)() = nullptr;
    void (*effectsRoomEnd)() = nullptr;
    // Input state and the built-in effect systems (game start). Null: nothing.
    void (*clearInputAndEffects)() = nullptr;
};

RoomServices& Room_Services();
void Room_ResetServices();
