// The audio area (engine/audio) as the game-wide variables below it reach
// it: the main audio bus (audio_bus_main). The audio area installs its
// provider at start-up (Audio_Install); until then, and in tests that install
// none, the null object answers: there is no bus.
#pragma once

#include "engine/core/provider.h"

class ZMObjectBase;

class IAudioProvider {
public:
    // The main bus object (null: none).
    virtual ZMObjectBase* MainBus() = 0;

protected:
    ~IAudioProvider() = default;
};

// No audio: no bus.
class CNullAudioProvider : public IAudioProvider {
public:
    ZMObjectBase* MainBus() override { return nullptr; }
};

// The installed provider (the null object until one is installed).
IAudioProvider& Audio_Provider();
// Installs a provider (null: the null object) and returns the one before.
IAudioProvider* Audio_SetProvider(IAudioProvider* provider);
// True while the null object answers.
bool Audio_ProviderIsNull();
