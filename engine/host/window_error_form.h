// The error form while the game window exists: a message box with Abort and
// (when the error may be ignored) Ignore.
#pragma once

// Installs the message-box form (after the window is created) and puts back
// the previous one (when the window goes).
void Window_InstallErrorForm();
void Window_RemoveErrorForm();
