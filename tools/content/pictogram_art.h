// Small pictograms drawn from character masks: the title menu's link buttons
// and the symbols of the inventory's tabs and buttons.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `name` names a pictogram: "bubble" (a speech bubble), "form" (a
// sheet with lines), "bag", "star", "hammer", "map", "quest" (an exclamation
// mark), "cross", "up" and "down" (arrows), "shield", "skull", "bolt" (a
// lightning bolt), "cursor" (a mouse pointer, its tip the top left pixel),
// "tick", "lock" and "unlock" (a padlock shut and open).
bool Art_IsPictogram(const std::string& name);
// The pictogram's size in pixels (0 x 0 for an unknown name).
void Art_PictogramSize(const std::string& name, int32_t* width, int32_t* height);
// Paints pictogram `name` with its top left at (x, y): its body in `colour`,
// its detail marks (dots, lines) in `detail`, its inside in `inside` (0
// leaves it clear).
void Art_PaintPictogram(Picture* p, const std::string& name, int32_t x, int32_t y, uint32_t colour,
                        uint32_t detail, uint32_t inside = 0);
// The same centred in the box (x, y, w, h).
void Art_PaintPictogramCentred(Picture* p, const std::string& name, int32_t x, int32_t y, int32_t w, int32_t h,
                               uint32_t colour, uint32_t detail, uint32_t inside = 0);

// A sprite of kind "pictogram:NAME": the pictogram centred on a clear
// picture. The speech bubble's frames light its three dots one after another
// (frame 0 and frames past the third show them all dark), as a hover
// animation.
Picture Art_PictogramFrame(const std::string& name, int32_t width, int32_t height, int32_t frame);

}  // namespace content
