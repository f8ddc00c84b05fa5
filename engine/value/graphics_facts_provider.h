// What the code below the drawing area reads of it: the current drawing
// depth (the depth of objects that are not instances), the multisample
// counts the device supports, the application surface, and the shader whose
// compile error is being reported. The drawing area installs its provider at
// start-up (GraphicsFacts_InstallProvider, engine/graphics/graphics_facts_install.h);
// until then, and in tests that install none, the null object answers: depth
// 0, no device, no surface and no shader.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

class IGraphicsFactsProvider {
public:
    // Current drawing depth.
    virtual float DrawingDepth() = 0;
    // Multisample counts the device supports as 2|4|8|16.
    virtual int32_t DisplayAAMask() = 0;
    // The application surface's id (-1: none).
    virtual int32_t ApplicationSurface() = 0;
    // The shader whose compile error is being reported (null: none);
    // *fragment tells whether its fragment stage failed.
    virtual const char* CompilingShader(bool* fragment) = 0;

protected:
    ~IGraphicsFactsProvider() = default;
};

// No device: depth 0, no sample counts, no surface, no shader.
class CNullGraphicsFactsProvider : public IGraphicsFactsProvider {
public:
    float DrawingDepth() override { return 0.0f; }
    int32_t DisplayAAMask() override { return 0; }
    int32_t ApplicationSurface() override { return -1; }
    const char* CompilingShader(bool*) override { return nullptr; }
};

// The installed provider (the null object until one is installed).
IGraphicsFactsProvider& GraphicsFacts_Provider();
// Installs a provider (null: the null object) and returns the one before.
IGraphicsFactsProvider* GraphicsFacts_SetProvider(IGraphicsFactsProvider* provider);
// True while the null object answers.
bool GraphicsFacts_ProviderIsNull();
