// Audio's place in the engine's tables: the chunk loaders of the data file,
// the sound names of the asset lookup and the main bus of the game variables.
#include "engine/audio/audio.h"
#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_state.h"
#include "engine/code/game_variables.h"
#include "engine/core/seam_fill.h"

void Audio_RegisterChunkLoaders();

namespace {
ZMObjectBase* MainBus() { return AudioBus_Main(); }
}  // namespace

void Audio_Install() {
    Audio_RegisterChunkLoaders();
    Seam_SetIfEmpty(GameVariables_Services().audioBusMain, MainBus);
}
