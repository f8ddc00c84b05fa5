// Stations and traders of the stages:
//   store:closed, store:opening, store:closing, store:open  the store terminal:
//                 a console whose shutter is down, rises over the frames, falls
//                 over the frames, or is up over a lit screen
//   keeper, keeper:dead  the store keeper, a small service robot that bobs and
//                 blinks; dead, its broken shell
//   hands:pad, hands:box, hands:tool, hands:cup  a trader's hands in front of
//                 its chest (16 x 32 on the bottom row, facing right), holding
//                 what the name says
//   backup:starting, backup:on  a backup station post: its lamp and screen
//                 come up over the frames; on, its lamp pulses
//   cabin:idle, cabin:opening  a cabin standing on its bottom row whose door
//                 slides open over the frames and is open at the last
//   hoverpad, hoverpad:charged, hoverpad:falling  a hovering platform with its
//                 lamps: blue, amber while charged, blinking red about to fall;
//                 hoverpad:thrust  the flame under it; hoverpad:charge  a ring
//                 that closes as it fills
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is a station kind.
bool Art_IsStationKind(const std::string& kind);
// Frame `frame` of `frames` of a station sprite into `out`; false (and `out`
// untouched) when the kind is not one.
bool Art_StationFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                      Picture* out);

}  // namespace content
