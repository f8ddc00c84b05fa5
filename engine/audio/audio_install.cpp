// Audio's place in the engine's tables: the chunk loaders of the data file,
// the sound names of the asset lookup and the main bus of the game variables.
#include "engine/assets/asset_lookup.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_state.h"
#include "engine/code/game_variables.h"
#include "engine/core/seam_fill.h"

void Audio_RegisterChunkLoaders();

namespace {
// The bus objects come with the audio buses; until then scripts see none.
ZMObjectBase* NoMainBus() { return nullptr; }
}  // namespace

void Audio_Install() {
    Audio_RegisterChunkLoaders();
    Seam_SetIfEmpty(GameVariables_Services().audioBusMain, NoMainBus);
    AssetLookupServices& assets = AssetLookup_Services();
    Seam_SetIfEmpty(assets.soundFind, Audio_FindSoundByName);
    Seam_SetIfEmpty(assets.soundName, Audio_GetSoundNameByIndex);
}
