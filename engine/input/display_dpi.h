// The display's dots per inch, as the window layer reports them for the
// display that holds the game window; 96 each way when it cannot tell.
#pragma once

constexpr float DISPLAY_DEFAULT_DPI = 96.0f;

void Input_DisplayDpi(float* horizontal, float* vertical);
