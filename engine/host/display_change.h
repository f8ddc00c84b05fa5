// Display changes: the pending window size followed during the resize
// countdown, and the change itself (fullscreen switch, swap chain size,
// window placement, render size) applied when the countdown ends.
#pragma once

void Display_ApplyPendingWindowSize();
bool Display_FinishResize();
void Display_ApplyChange();
// Once a frame: a full-screen window whose client size is not the size
// rendered for (the desktop left it smaller, or resized it later) starts the
// resize countdown, and the change renders for the window's own size.
void Display_FollowFullscreenWindow();
