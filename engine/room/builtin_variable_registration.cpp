// The whole builtin-variable table in registration order.
#include "engine/room/builtin_variable_registration.h"

#include "engine/code/builtin_variables.h"
#include "engine/code/game_variables_internal.h"
#include "engine/object/instance_variables.h"

// Fills the builtin-variable table between a begin and an end call; the room's fields are marked
// only once their rows are registered.
void BuiltinVariable_RegisterAll() {
    BuiltinVariable_BeginTable();
    BuiltinVariable_RegisterInstance();
    BuiltinVariable_RegisterGlobal(GameVariables_RoomRows());
    GameVariables_MarkRoomFields();
    BuiltinVariable_EndTable();
}
