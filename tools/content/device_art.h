// Stage devices:
//   production:N   a production machine on the wall (N 0-2): a stamping press,
//                  a gear train and a welding arm, one working cycle over the frames
//   lift:side      the plate of a sideways lift with its rollers
//   sewer          a sewer opening in the floor: a grating over a dark shaft
//                  whose aqua lamp pulses over the frames
//   exittop        the lintel over an exit, standing on its bottom row
//   exitarrow:right, exitarrow:down  an arrow pointing at an exit that reaches
//                  out and back over frames 0-3
//   vrexit         the virtual world's exit: a frame of light on the floor with a
//                  scan line that climbs it over the frames
//   dashfield      chevrons pointing right that run along over the frames
//   dashburst      a ring of light round the middle: a dash field's burst
//   turbine        an air turbine seen from its front, its blades turning
//   wind           a wind stream rising from the bottom: streaks that climb over
//                  the frames
//   alarm          an alarm lamp whose light turns round over frames 0-7; the
//                  last frame dark
//   vitrine        a display case on its bottom row: closed in frame 0, its glass
//                  fading away over the frames after
//   difficulty     a difficulty sign: frame 0 dark, frame k lit with k marks
//   hangspike      a spike hanging from the picture's top row, pointing down
//   turnbar, turnbar:frozen  a bar with a hub in the middle, lying along the
//                  picture; frozen, iced over
//   trap, trap:frozen  a jaw trap: open flat in frame 0, snapping shut over the
//                  next frames, shut from frame 3 to 19 and opening again after;
//                  frozen, it is iced over
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// The frames of the jaw trap in which it is shut (and harms).
constexpr int32_t kTrapShutFrom = 3, kTrapShutTo = 19;

// Whether `kind` is a stage device kind.
bool Art_IsDeviceKind(const std::string& kind);
// Frame `frame` of `frames` of a stage device sprite into `out`; false (and
// `out` untouched) when the kind is not one.
bool Art_DeviceFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                     Picture* out);

}  // namespace content
