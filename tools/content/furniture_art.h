// Furniture of the stages, standing on the bottom row of its picture:
//   office:desk       a desk with a monitor whose lines of text scroll from
//                     frame to frame
//   office:computer   a computer case with its screen and blinking lights
//   office:screen     a wall screen with a scrolling chart
//   cryo:RRGGBB       a lit tank of liquid of the colour, bubbles rising in it
//                     from frame to frame
//   cryo:broken       the tank's wreck: its base, shards and a dark inside
//   console:locked    the guardian console, its screen showing the guardian's
//                     mark in pulsing red; console:used shows a green tick;
//                     console:ready is the rim lit round its screen, blinking
//   portal            the planet portal: frames 1-7 the glimpse of their planet
//                     inside the gate, 0 the open gate's ring and swirl, 9 the
//                     ring barred shut
//   healstation       a pedestal under a green cross that glows up and down;
//   healstation:exp   the same under a gold chevron: the experience station
//   jetpackdock       a dock holding a jetpack, its charge lights filling
//   vrgate            the virtual-world gate: a doorway onto a lit grid with
//                     a line sweeping down it
//   hammer            a stamping hammer hanging from its housing: over 36
//                     frames it slams down (0-5), stamps (5-15) and rises back
//   harvester         a planet's harvester: its tower's lamps light one more a
//                     frame over 8 frames, the last running with its drill lit;
//                     harvester:destroyed its wreck
//   fountain:off, fountain:running, fountain:starting, fountain:spent  a
//                     fountain's basin and spout: dry, its water rising and
//                     falling, its jet growing over the frames, dry again
//   boulder           a rolling rock ball, its cracks turning a step a frame;
//                     boulder:breaking its pieces flying apart
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is a furniture kind.
bool Art_IsFurnitureKind(const std::string& kind);
// Frame `frame` of a furniture sprite into `out`; false (and `out` untouched)
// when the kind is not one.
bool Art_FurnitureFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out);

}  // namespace content
