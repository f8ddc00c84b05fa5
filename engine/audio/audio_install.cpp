// Audio's place in the engine's tables: the chunk loaders of the data file,
// the sound names of the asset lookup and the audio provider (the main bus of
// the game variables).
#include "engine/audio/audio.h"
#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_state.h"
#include "engine/code/audio_provider.h"

void Audio_RegisterChunkLoaders();

namespace {

class CEngineAudioProvider final : public IAudioProvider {
public:
    ZMObjectBase* MainBus() override { return AudioBus_Main(); }
};

CEngineAudioProvider g_provider;

}  // namespace

IAudioProvider& Audio_EngineProvider() { return g_provider; }

void Audio_Install() {
    Audio_RegisterChunkLoaders();
    Audio_SetProvider(&g_provider);
}
