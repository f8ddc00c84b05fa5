// The sounds by name and their names, from the sound table.
#include "engine/audio/sound_names_install.h"

#include "engine/assets/asset_name_providers.h"
#include "engine/audio/audio_sound.h"

namespace {

class CSoundNamesProvider final : public ISoundNamesProvider {
public:
    int32_t Find(const char* name) override { return Audio_FindSoundByName(name); }
    const char* Name(int32_t index) override { return Audio_GetSoundNameByIndex(index); }
};

CSoundNamesProvider g_provider;

}  // namespace

ISoundNamesProvider& SoundNames_EngineProvider() { return g_provider; }

void SoundNames_InstallProvider() { SoundNames_SetProvider(&g_provider); }
