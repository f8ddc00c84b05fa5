// Marks and effects of the stage objects:
//   lockglow      a red rim round the picture with a lock light in its
//                 corner, blinked over a switch that is still locked
//   uparrow       an arrow pointing up, bobbing over frames 0-3: the prompt
//                 over a pad the player stands on
//   trail         a laser segment along the middle row that narrows and fades
//                 over the frames
//   itemlabel     the name tag over an item: a leader up from the origin's
//                 column to a box along the top rows that holds the name
//   chevron:RRGGBB  an up chevron climbing from the middle to the top over the
//                 frames and fading: the hint beside a block that moves
//   cracks        jagged cracks across a block that breaks, a set a frame
//   plank         a grating plank along the top rows: a ladder's top
//   ripple        faint light ripples over a liquid
//   blueprint     a blueprint pickup: a blue sheet with its drawing, a light
//                 stripe crossing it over the frames
//   puzzledisplay:N  a puzzle's progress: N lamps on a panel, frame k lighting
//                 the first k green, each later frame one other lamp red
//   riddle        a stone of the light riddle: 0 dark, 1 its rune lit, 2 and 3
//                 the riddle's plate with its lights four by four or two by two
//   pointer:left  a hint's pointer: an arrow at the left end pointing left,
//                 reaching out and back over frames 0-3; pointer:right the same
//                 at the right end pointing right
//   ramp:RRGGBB   a ramp piece: a whole metal tile, the last frame the bright
//                 cap over a piece whose top is free
//   screentint    a striped red warning over a wall screen's glass
//   status:short, status:enough  the power-core lamp on a screen's top edge:
//                 a red cross, or a green tick; status:flag  the cross in frame
//                 0 and the tick after: a flag that is not set, then set
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is a stage effect kind.
bool Art_IsStageFxKind(const std::string& kind);
// Frame `frame` of `frames` of a stage effect sprite into `out`; false (and
// `out` untouched) when the kind is not one.
bool Art_StageFxFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                      Picture* out);

}  // namespace content
