// Error and notice boxes for every layer: the text in a message box with the
// game's title, through the window layer. The start-up switches them on for
// runs with a display and sets the title; until then, and whenever no box
// can be shown, the caller writes the text to its console instead.
#pragma once

// The title of every box (the game's display name).
void MessageBox_SetTitle(const char* title);
// Boxes are shown only while enabled (off by default and in headless runs).
void MessageBox_SetEnabled(bool on);
bool MessageBox_Enabled();
// Shows `text` with an OK button and waits for it; false when no box was
// shown (disabled, no display, or the window layer could not show one).
bool MessageBox_Show(const char* text);
