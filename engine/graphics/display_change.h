// Display changes: the pending window size followed during the resize
// countdown, and the change itself (fullscreen switch, swap chain size,
// window placement, render size) applied when the countdown ends.
#pragma once

void GR_Window_ApplyPendingSize();
bool GR_Gpu_FinishResize();
void GR_Display_ApplyChange();
