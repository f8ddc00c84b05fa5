// The script buffer table until it is built: no buffer index names a buffer.
#pragma once

// Fills the buffer entry of the saved-game table.
void Buffers_InstallNull();
