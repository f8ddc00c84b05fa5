// Display changes: the pending window size followed during the resize
// countdown, and the change itself (fullscreen switch, swap chain size,
// window placement, render size) applied when the countdown ends.
#pragma once

void Display_ApplyPendingWindowSize();
bool Display_FinishResize();
void Display_ApplyChange();
