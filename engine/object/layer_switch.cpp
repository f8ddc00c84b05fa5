// The layer system switch.
#include "engine/object/layer_switch.h"

#include <cstdint>

#include "engine/datafile/general_settings.h"
#include "engine/object/object_state.h"

namespace {
// -1: follow the general header; the object area's state record holds it.
constinit int8_t& g_forced = Object_State().layerSystemForced;
}  // namespace

bool Layer_SystemOn() { return g_forced >= 0 ? g_forced != 0 : GeneralInfo_State().version2; }
void Layer_SetSystemOn(bool on) { g_forced = on ? 1 : 0; }
void Layer_FollowGeneralHeader() { g_forced = -1; }
