// The sequence area's answer to the timeline, sequence and animation-curve
// names the asset lookup reaches (engine/assets/asset_name_providers.h).
// SequenceNames_InstallProvider installs it at start-up.
#pragma once

class ISequenceNamesProvider;

ISequenceNamesProvider& SequenceNames_EngineProvider();
void SequenceNames_InstallProvider();
