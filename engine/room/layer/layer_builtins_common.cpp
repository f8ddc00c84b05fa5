// Helpers shared by the layer builtin files (layer_builtins_internal.h).
#include <cmath>
#include <strings.h>

#include "engine/code/arg_readers.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_builtins_internal.h"
#include "engine/room/room.h"
#include "engine/value/value.h"

// The room is asked for afresh on each call and need not be the running one, so callers pair this
// with LB_IsCurrentRoom to choose between live instances and stored ids.
CRoom* LB_TargetRoom() { return Layer_GetTargetRoom(); }

// The null test keeps a missing target room from matching when there is no current room either.
bool LB_IsCurrentRoom(CRoom* room) {
    return room != nullptr && Room_Current() == room;
}

CLayer* LB_FindLayer(CRoom* room, RValue* args, int position) {
    if (room == nullptr) return nullptr;
    RValue* arg = &args[position];
    // The argument's kind decides the look-up: a string holding digits is still searched for as a
    // name and is not converted to an id.
    if (RValue_Kind(arg) == VALUE_STRING) {
        const char* name = RValue_GetStringOrNull(arg);
        return name != nullptr ? Layer_FindByName(room, name) : nullptr;
    }
    return Layer_Find(room, Arg_GetInt32(args, position));
}

CLayerElement* LB_FindElement(CRoom* room, int32_t id, uint32_t kind) {
    CLayerElement* element = Layer_FindElement(room, id);
    if (element == nullptr || (kind != 0 && element->type != kind)) return nullptr;
    return element;
}

CLayerElement* LB_FindOnLayer(CLayer* layer, int32_t id) {
    if (layer == nullptr) return nullptr;
    for (CLayerElement* e = layer->elementsHead; e != nullptr; e = e->next)
        if (e->id == id) return e;
    return nullptr;
}

CLayerElement* LB_FindNamedOnLayer(CLayer* layer, const char* name) {
    if (layer == nullptr || name == nullptr) return nullptr;
    for (CLayerElement* e = layer->elementsHead; e != nullptr; e = e->next)
        if (e->name != nullptr && strcasecmp(e->name, name) == 0) return e;
    return nullptr;
}

bool LB_ArgCount(int argc, int expected, const char* name) {
    if (argc == expected) return true;
    ReportError("%s() - wrong number of arguments", name);
    return false;
}

int32_t LB_AddElement(CRoom* room, CLayer* layer, CLayerElement* element) {
    return Layer_AddElement(room, layer, element, LB_IsCurrentRoom(room));
}

void LB_DestroyElement(CRoom* room, int32_t id) { Layer_DestroyElement(room, id, true, false); }

void LB_Debug(const char* text) { DebugConsole->Output("%s", text); }

float Layer_WrapImageIndex(float index, int32_t count) {
    // With no frames there is nothing to wrap into, and the remainder below would divide by zero.
    if (count <= 0) return index;
    const float n = static_cast<float>(count);
    if (index >= 0.0f && index < n) return index;
    // The inner remainder keeps the sign of the index, so n is added and the remainder taken
    // again. With 4 frames, -1 gives -1, then 3, then 3; 9.5 gives 1.5, then 5.5, then 1.5; 8
    // gives 0, then 4, and the outer remainder brings that back to 0.
    const float wrapped = std::fmod(std::fmod(index, n) + n, n);
    return wrapped == wrapped ? wrapped : 0.0f;  // NaN and infinities show frame 0
}
