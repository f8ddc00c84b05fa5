// The audio area's answer to the sound names the asset lookup reaches
// (engine/assets/asset_name_providers.h). SoundNames_InstallProvider
// installs it at start-up.
#pragma once

class ISoundNamesProvider;

ISoundNamesProvider& SoundNames_EngineProvider();
void SoundNames_InstallProvider();
