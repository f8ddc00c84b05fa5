// Animated GIF recording: GIFs of a fixed size collect frames (each with its
// own colour table, a looping application block and a delay) and are written
// by giflib into a grow buffer when finished.
#pragma once

#include <cstdint>

// A new GIF; -1 when it cannot be made. The background is a script colour
// (red in the lowest byte); without one the background index is 0.
int32_t Gif_Open(int32_t width, int32_t height, bool hasBackground, uint32_t background);
// Adds a frame from RGBA pixels of a source `sourceWidth` x `sourceHeight`,
// taken from (x, y). Quality 0: the fixed palette; 1, 2, 3: quantised with
// sampling factor 30, 10, 1; other values factor 10. Returns 0 or -1.
int32_t Gif_AddFrame(int32_t gif, const uint8_t* rgba, int32_t sourceWidth, int32_t sourceHeight, int32_t x, int32_t y,
                     int32_t delay, int32_t quality);
// Writes the whole GIF into its buffer and closes the GIF: the buffer index,
// or -1 for an index that names no GIF.
int32_t Gif_Finish(int32_t gif);
// The fixed-palette index of a colour.
int32_t Gif_FixedIndex(uint8_t red, uint8_t green, uint8_t blue);
