// The program's end when the connection to its X11 display is lost
// (internal to platform/).
//
// Xlib's own answer is exit(), whose teardown destroys the engine's objects
// while its threads still run them (and aborts on a thread left running).
// A display gone leaves nothing to close in order, and every save already on
// disk is whole (each is written to a temporary file and renamed), so the
// program says why it ends and exits at once with status 1.
#pragma once

struct _XDisplay;

// Makes SdlWindow_OnDisplayLost Xlib's handler of a lost connection, for
// every display the process opens (SDL's and the frame presenter's).
void SdlWindow_EndOnDisplayLoss();
// The handler: writes "The connection to the display was lost: the game
// ends." to standard error and exits with status 1.
[[noreturn]] int SdlWindow_OnDisplayLost(_XDisplay* display);
