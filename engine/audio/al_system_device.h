// The system's output device as a mixer device: the platform audio layer's
// callback mixes one block of the device's size and advances the sources.
#pragma once

namespace zmal {

struct ALCdevice_struct;

// The opened system output device (float stereo at the device's rate), or
// null when there is none.
ALCdevice_struct* ALC_OpenSystemDevice();

}  // namespace zmal
