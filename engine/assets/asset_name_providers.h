// The asset tables of the areas above the assets as Asset_FindByName and
// Asset_GetName reach them, one provider for each area that owns tables:
// the sounds (engine/audio), the rooms (engine/room), the timelines,
// sequences and animation curves (engine/sequence) and the particle systems
// (engine/particles). Each area installs its provider at start-up (its
// *Names_InstallProvider); until then, and in tests that install none, the
// null objects answer: no such assets.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

// Index of the sound with that exact name (-1: none); name of a sound
// (null: none).
class ISoundNamesProvider {
public:
    virtual int32_t Find(const char* name) = 0;
    virtual const char* Name(int32_t index) = 0;

protected:
    ~ISoundNamesProvider() = default;
};
class CNullSoundNamesProvider : public ISoundNamesProvider {
public:
    int32_t Find(const char*) override { return -1; }
    const char* Name(int32_t) override { return nullptr; }
};

// The same for rooms.
class IRoomNamesProvider {
public:
    virtual int32_t Find(const char* name) = 0;
    virtual const char* Name(int32_t index) = 0;

protected:
    ~IRoomNamesProvider() = default;
};
class CNullRoomNamesProvider : public IRoomNamesProvider {
public:
    int32_t Find(const char*) override { return -1; }
    const char* Name(int32_t) override { return nullptr; }
};

// The same for the sequence area's kinds (AssetKind: ASSET_TIMELINE,
// ASSET_SEQUENCE, ASSET_ANIMCURVE); -1 and null for any other kind.
class ISequenceNamesProvider {
public:
    virtual int32_t Find(int32_t kind, const char* name) = 0;
    virtual const char* Name(int32_t kind, int32_t index) = 0;

protected:
    ~ISequenceNamesProvider() = default;
};
class CNullSequenceNamesProvider : public ISequenceNamesProvider {
public:
    int32_t Find(int32_t, const char*) override { return -1; }
    const char* Name(int32_t, int32_t) override { return nullptr; }
};

// The same for particle systems.
class IParticleNamesProvider {
public:
    virtual int32_t Find(const char* name) = 0;
    virtual const char* Name(int32_t index) = 0;

protected:
    ~IParticleNamesProvider() = default;
};
class CNullParticleNamesProvider : public IParticleNamesProvider {
public:
    int32_t Find(const char*) override { return -1; }
    const char* Name(int32_t) override { return nullptr; }
};

// The installed providers (the null objects until one is installed), their
// setters (null: the null object; each returns the one before) and whether
// the null object answers.
ISoundNamesProvider& SoundNames_Provider();
ISoundNamesProvider* SoundNames_SetProvider(ISoundNamesProvider* provider);
bool SoundNames_ProviderIsNull();
IRoomNamesProvider& RoomNames_Provider();
IRoomNamesProvider* RoomNames_SetProvider(IRoomNamesProvider* provider);
bool RoomNames_ProviderIsNull();
ISequenceNamesProvider& SequenceNames_Provider();
ISequenceNamesProvider* SequenceNames_SetProvider(ISequenceNamesProvider* provider);
bool SequenceNames_ProviderIsNull();
IParticleNamesProvider& ParticleNames_Provider();
IParticleNamesProvider* ParticleNames_SetProvider(IParticleNamesProvider* provider);
bool ParticleNames_ProviderIsNull();
