// PNG files of RGBA pixels: encoded in memory, then written atomically under
// the script's name mapped into the save area.
#pragma once

#include <cstdint>
#include <vector>

// Rows top first, 4 bytes a pixel; false on any encoder error.
bool Image_EncodePNG(const uint8_t* rgba, int32_t width, int32_t height, std::vector<uint8_t>* out);
// False, with "Unable to save image to ..." on the debug console, when the
// size is not allowed, the name leaves the save area or the write fails; a
// file already there is then left as it was.
bool Image_SavePNG(const char* name, const uint8_t* rgba, int32_t width, int32_t height);
