// The null audio subsystem: start-up steps that do nothing, no main bus and
// no sound assets to find by name.
#include "engine/audio/audio_null.h"

#include "engine/assets/asset_lookup.h"
#include "engine/code/game_variables.h"
#include "engine/core/seam_fill.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_hooks.h"
#include "engine/host/startup.h"

namespace {
void Nothing() {}
ZMObjectBase* NoBus() { return nullptr; }
int32_t NoSound(const char*) { return -1; }
const char* NoSoundName(int32_t) { return nullptr; }
}  // namespace

void Audio_InstallNull() {
    Seam_SetIfEmpty(Run_FramePasses().applyAudioMixerChanges, Nothing);
    StartupServices& startup = Startup_Services();
    Seam_SetIfEmpty(startup.audioInit, Nothing);
    Seam_SetIfEmpty(startup.loadDefaultAudioGroup, Nothing);
    Seam_SetIfEmpty(startup.postAudioAvailable, Nothing);
    Seam_SetIfEmpty(Run_FrameHooks().audioTick, Nothing);
    Seam_SetIfEmpty(GameVariables_Services().audioBusMain, NoBus);
    AssetLookupServices& assets = AssetLookup_Services();
    Seam_SetIfEmpty(assets.soundFind, NoSound);
    Seam_SetIfEmpty(assets.soundName, NoSoundName);
}
