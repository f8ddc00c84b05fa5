// Switches, pads and the laser wall of the stages:
//   switch:wall    a wall switch whose button goes in over the frames, its
//                  lamp turning from red to green on the last (pressed) frame
//   switch:button  a pressure button on the floor that sinks over the frames
//   switch:puzzle  a floor plate: idle (0), pressed (1), solved (2), locked (3)
//   switch:light   an unlock light: off (0), on (1)
//   hatch          a hatch in the floor whose lid lifts over the frames
//   mine:active, mine:frozen   a laser mine, armed or frozen
//   display:normal, display:red  a wall screen, dark for the text drawn over
//                  it, its scan line moving, with a lamp at each corner
//   pad:catapult   a spring pad whose arrows light in turn
//   pad:teleport   a teleporter pad under a beam whose bands rise frame by frame
//   laserwall      a tile of a laser wall's beam, the same in every row, so
//                  that stacked or stretched tiles make one beam; laserwall:warm
//                  and laserwall:dying grow and fade it over the frames,
//                  laserwall:off shows its dim guide marks, laserwall:panel the
//                  emitter at a beam's end
// Every picture keeps its sprite's size; the floor pieces stand on its bottom row.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

constexpr uint32_t kSwitchLampOff = 0xFF3A2AFF;
constexpr uint32_t kSwitchLampOn = 0x50F070FF;

// Whether `kind` is one of these kinds.
bool Art_IsSwitchKind(const std::string& kind);
// Frame `frame` of such a sprite of `frames` frames into `out`; false (and
// `out` untouched) when the kind is not one.
bool Art_SwitchFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                     Picture* out);

}  // namespace content
