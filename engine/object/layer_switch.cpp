// The layer system switch.
#include "engine/object/layer_switch.h"

#include <cstdint>

#include "engine/datafile/general_settings.h"

namespace {
constinit int8_t g_forced = -1;  // -1: follow the general header
}  // namespace

bool Layer_SystemOn() { return g_forced >= 0 ? g_forced != 0 : GeneralInfo_State().version2; }
void Layer_SetSystemOn(bool on) { g_forced = on ? 1 : 0; }
void Layer_FollowGeneralHeader() { g_forced = -1; }
