// The room's placed sequences: a "Sequence" layer at depth 0 with one
// sequence element per placed sequence (the instances are made when the
// elements are activated).
#include <cstring>

#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/sequence/sequence.h"

// Reads a count and that many 32-bit sequence indices from the data file, then puts an element on
// a new layer for each index that names a loaded sequence. No room, a zero offset or a count of
// zero or less returns true; a list running past the file returns false before the room is
// touched.
bool Sequence_AddRoomSequenceLayer(CRoom* room, const uint8_t* file, size_t fileSize, uint32_t listOffset) {
    if (room == nullptr || listOffset == 0) return true;
    if (listOffset > fileSize || fileSize - listOffset < 4) return false;
    int32_t count;
    std::memcpy(&count, file + listOffset, 4);
    if (count <= 0) return true;
    // Dividing the space left avoids an overflowing multiplication: with 20 bytes from the offset,
    // 16 follow the count, so a count above 4 is refused.
    if (static_cast<uint64_t>(count) > (fileSize - listOffset - 4) / 4) return false;
    CLayer* layer = Layer_Create(room, 0, "Sequence");
    for (int32_t i = 0; i < count; ++i) {
        int32_t index;
        std::memcpy(&index, file + listOffset + 4 + 4 * static_cast<size_t>(i), 4);
        if (index < 0 || index >= SequenceManager_SequenceCount() || SequenceManager_GetSequence(index) == nullptr) {
            continue;
        }
        auto* element = static_cast<CLayerSequenceElement*>(Layer_NewSequenceElement());
        element->sequenceIndex = index;
        element->sequenceInstance = -1;
        element->headPosition = 0;
        element->changeFlags = 0;
        Layer_AddElement(room, layer, element, false);
    }
    return true;
}
