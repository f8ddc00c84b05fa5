// The audio subsystem until it is built: no device, no sounds, no buses.
#pragma once

// Fills the audio entries of the start-up, game-variable and asset-name tables.
void Audio_InstallNull();
