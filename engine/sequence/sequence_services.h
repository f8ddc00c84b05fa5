// The entries of the ds_maps that sequence_track_get_keyframe and broadcast
// messages are handed in (made through DS_Provider, engine/code/ds_provider.h).
#pragma once

#include <cstdint>

#include "engine/code/ds_provider.h"

// One key of a ds_map: a number, or a text when isText is set.
// An entry of a sequence event's or keyframe's map.
using SequenceMapEntry = DsMapEntry;
