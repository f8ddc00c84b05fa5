// The room area's answer to the current room as the collector and the error
// texts see it (engine/value/current_room_provider.h).
// CurrentRoom_InstallProvider installs it at start-up.
#pragma once

class ICurrentRoomProvider;

ICurrentRoomProvider& CurrentRoom_EngineProvider();
void CurrentRoom_InstallProvider();
