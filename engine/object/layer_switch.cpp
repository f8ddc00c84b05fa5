// The layer system switch.
#include "engine/object/layer_switch.h"

#include <cstdint>

#include "engine/datafile/general_settings.h"
#include "engine/object/object_state.h"

namespace {
// -1: follow the general header; the object area's state record holds it.
int8_t& Forced() { return Object_State().layerSystemForced; }
}  // namespace

bool Layer_SystemOn() { return Forced() >= 0 ? Forced() != 0 : GeneralInfo_State().version2; }
void Layer_SetSystemOn(bool on) { Forced() = on ? 1 : 0; }
void Layer_FollowGeneralHeader() { Forced() = -1; }
