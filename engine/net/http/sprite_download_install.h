// The network area's answer to the sprites' URL loads
// (engine/assets/sprite_download_provider.h). SpriteDownload_InstallProvider
// installs it at start-up.
#pragma once

class ISpriteDownloadProvider;

ISpriteDownloadProvider& SpriteDownload_EngineProvider();
void SpriteDownload_InstallProvider();
