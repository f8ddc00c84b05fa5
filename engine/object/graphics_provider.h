// The drawing area (engine/graphics) as the code below it reaches it: the
// layer effects' room hooks the room start and end run, and the one
// primitive the motion grids draw their cells with. The drawing area installs
// its provider at start-up (Graphics_Install); until then, and in tests that
// install none, the null object answers: no effect runs and nothing is drawn.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

class IGraphicsProvider {
public:
    // The layer effects' "room_start" and "room_end" hooks.
    virtual void EffectsRoomStart() = 0;
    virtual void EffectsRoomEnd() = 0;
    // A filled rectangle with all four corners in one colour (blue-green-red
    // numbering).
    virtual void DrawRectangle(float x1, float y1, float x2, float y2, uint32_t colour) = 0;

protected:
    ~IGraphicsProvider() = default;
};

// Nothing is drawn and no effect exists.
class CNullGraphicsProvider : public IGraphicsProvider {
public:
    void EffectsRoomStart() override {}
    void EffectsRoomEnd() override {}
    void DrawRectangle(float, float, float, float, uint32_t) override {}
};

// The installed provider (the null object until one is installed).
IGraphicsProvider& Graphics_Provider();
// Installs a provider (null: the null object) and returns the one before.
IGraphicsProvider* Graphics_SetProvider(IGraphicsProvider* provider);
// True while the null object answers.
bool Graphics_ProviderIsNull();
