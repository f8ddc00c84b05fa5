// Drawing the evaluated tracks of a sequence element's instance on its layer
// (the room draw calls it through Sequence_Provider().DrawTracks).
#pragma once

#include <cstdint>

class CLayer;
class CLayerSequenceElement;
struct CullRect;

// Walks and draws the instance's tracks under the current world matrix, with
// the sequence's origin already applied by the caller.
void Sequence_DrawInstanceTracks(const CullRect* region, CLayer* layer, CLayerSequenceElement* element,
                                 int32_t instanceIndex);
