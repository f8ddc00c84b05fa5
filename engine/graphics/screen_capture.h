// Screen capture: screen_save / screen_save_part, and the PNG writer that
// they, surface_save and surface_save_part share. Script file names are
// mapped into the save area like every other file a script writes.
#pragma once
#include <cstdint>

// Writes width x height RGBA pixels (rows top to bottom) as a PNG file under
// the script name mapped into the save area: a temporary file beside it, then
// renamed into place. False (and a line on the debug console) when the name
// leaves the save area or the file cannot be written.
bool ScreenCapture_WritePNG(const char* name, const uint8_t* rgba, int32_t width, int32_t height);
