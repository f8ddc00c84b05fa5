// Effects drawn over the world, one frame a step of their animation: bursts
// of explosions, impacts and shot ends, puffs of dust and smoke, muzzle
// flares, pings and lightning bolts, each in the colour its kind names.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is an effect kind with a valid colour: burst:RRGGBB,
// puff:RRGGBB, flare:RRGGBB, ring:RRGGBB, bolt:RRGGBB or glint:RRGGBB.
bool Art_IsFxKind(const std::string& kind);
// Frame `frame` of `frames` of a sprite of an effect kind into `out`; false
// (and `out` untouched) when the kind is not one.
bool Art_FxFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                 Picture* out);

// A burst round the picture's centre: a disc that grows from a third of the
// picture to all of it and fades over the frames, white in the middle while
// it is young, the colour towards its rim.
Picture Art_Burst(int32_t width, int32_t height, int32_t frame, int32_t frames, uint32_t colour);
// A puff: three soft lobes side by side that swell, rise a little and fade
// over the frames, standing on the bottom of the picture.
Picture Art_Puff(int32_t width, int32_t height, int32_t frame, int32_t frames, uint32_t colour);
// A flare shining right from the middle of the left edge: a bright wedge that
// shortens and thins over the frames, for a picture drawn with that point as
// its origin and turned to the way it fires.
Picture Art_Flare(int32_t width, int32_t height, int32_t frame, int32_t frames, uint32_t colour);
// A ring round the picture's centre that widens from the middle to the edge
// and fades over the frames.
Picture Art_Ring(int32_t width, int32_t height, int32_t frame, int32_t frames, uint32_t colour);
// A lightning bolt from the middle of the top edge down to the bottom: a
// white core zigzagging in the colour's glow, with one fainter branch; each
// frame is a bolt of its own shape, the same at every build.
Picture Art_Bolt(int32_t width, int32_t height, int32_t frame, int32_t frames, uint32_t colour);
// A glint round the picture's centre: a four-armed star, white in its middle,
// whose arms grow to the picture's edge at the middle frame and shrink again.
Picture Art_Glint(int32_t width, int32_t height, int32_t frame, int32_t frames, uint32_t colour);

}  // namespace content
