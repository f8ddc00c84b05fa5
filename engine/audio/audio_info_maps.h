// The audio queries that answer with a new ds_map: listener data and info,
// and recording device info. Each gives the new map's index, or -1.
#pragma once

#include <cstdint>

// Listener 0's position, velocity and orientation.
int32_t Audio_ListenerDataMap(int32_t listener);
// Listener 0's name, mask and index.
int32_t Audio_ListenerInfoMap(int32_t listener);
// A listed capture device's name, index and sample format; an index equal to
// the last count or outside it is reported on the debug console.
int32_t Audio_RecorderInfoMap(int32_t device);
