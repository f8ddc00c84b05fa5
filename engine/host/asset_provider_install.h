// The program's asset provider (engine/assets/asset_provider.h): the sound,
// timeline, sequence, animation-curve and particle-system tables, each asked
// directly. Asset_InstallProvider installs it at start-up.
#pragma once

class IAssetProvider;

IAssetProvider& Asset_EngineProvider();
void Asset_InstallProvider();
