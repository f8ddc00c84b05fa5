// The room area's answer to the room names the asset lookup reaches
// (engine/assets/asset_name_providers.h). RoomNames_InstallProvider installs
// it at start-up.
#pragma once

class IRoomNamesProvider;

IRoomNamesProvider& RoomNames_EngineProvider();
void RoomNames_InstallProvider();
