// The cameras' part of a saved game.
#pragma once

class IBuffer;

// Every slot of the camera table; loading replaces the table and fails on a
// slot count or id the remaining bytes cannot hold.
bool CameraManager_SaveToBuffer(IBuffer* buffer);
bool CameraManager_LoadFromBuffer(IBuffer* buffer);
