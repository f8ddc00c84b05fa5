// The display builtins (display_*) and the graphics category's registration
// of the display and window builtins.
#pragma once

struct RValue;

void Display_RegisterBuiltins();
void Window_RegisterBuiltins();

// Shared result helpers of the window and display builtins: the previous
// result is released first.
void Display_ResultReal(RValue* result, double value);
void Display_ResultBool(RValue* result, bool value);
void Display_ResultPointer(RValue* result, void* pointer);
