// The input subsystem until it is built: keys, characters, mouse buttons and
// wheels, device changes and virtual keys are taken and dropped.
#pragma once

// Fills the input entries of the window, start-up, room and saved-game tables.
void Input_InstallNull();
