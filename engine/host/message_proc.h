// The game window's message procedure and the message pump of the main loop.
#pragma once

struct WindowEvent;

// Handles one window message: the input layer's key, character, mouse and
// wheel calls, focus and activation, close, size and fullscreen requests.
void Window_Proc(const WindowEvent& event);

// Takes every waiting window message through Window_Proc; a close request
// ends the pump and the main loop (Runner_PostQuit). Returns at once when no
// window layer is in use.
void Window_PumpMessages();
