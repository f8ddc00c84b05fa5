// The current room as the collector and the error texts see it: the
// instances the room's engine holds (the layer and camera script runners)
// and the room's name. The room area installs its provider at start-up
// (CurrentRoom_InstallProvider, engine/room/room.h); until then, and in tests
// that install none, the null object answers: no room is current.
#pragma once

#include "engine/core/provider.h"

class ZMObjectBase;

class ICurrentRoomProvider {
public:
    // The engine-held instances while a room is current: fills up to 3 of
    // them and returns the count.
    virtual int EngineRoots(ZMObjectBase** out) = 0;
    // Name of the current room (null: none), for the error texts of room
    // creation code.
    virtual const char* CurrentRoomName() = 0;

protected:
    ~ICurrentRoomProvider() = default;
};

// No room is current.
class CNullCurrentRoomProvider : public ICurrentRoomProvider {
public:
    int EngineRoots(ZMObjectBase**) override { return 0; }
    const char* CurrentRoomName() override { return nullptr; }
};

// The installed provider (the null object until one is installed).
ICurrentRoomProvider& CurrentRoom_Provider();
// Installs a provider (null: the null object) and returns the one before.
ICurrentRoomProvider* CurrentRoom_SetProvider(ICurrentRoomProvider* provider);
// True while the null object answers.
bool CurrentRoom_ProviderIsNull();
