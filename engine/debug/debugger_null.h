// The debugger interface until it is built: no debugger ever attaches, so
// breakpoints only stop where the interpreter's own rules stop, and the
// messages meant for a debugger go nowhere.
#pragma once

// Fills the debugger entries of the interpreter, room, game-control,
// saved-game and start-up tables and the overlay text of the texture-group
// display.
void Debugger_InstallNull();
