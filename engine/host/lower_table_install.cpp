// Fills the value and code layers' tables with the code, exception and room
// routines above them.
#include "engine/host/lower_table_install.h"

#include "engine/code/builtin_variables.h"
#include "engine/code/calling.h"
#include "engine/code/error_context.h"
#include "engine/code/exception.h"
#include "engine/code/script.h"
#include "engine/core/seam_fill.h"
#include "engine/room/room.h"
#include "engine/value/internal_builtins.h"
#include "engine/value/object_base.h"

namespace {

const char* CurrentRoomName() {
    const CRoom* room = Room_Current();
    return room != nullptr ? room->name : nullptr;
}

}  // namespace

void ObjectBase_Install() {
    ObjectBaseServices& s = ObjectBase_Services();
    Seam_SetIfEmpty(s.scriptExists, Script_Exists);
    Seam_SetIfEmpty(s.findBuiltinVariable, BuiltinVariable_Find);
}

void InternalBuiltin_Install() {
    InternalBuiltinServices& s = InternalBuiltin_Services();
    Seam_SetIfEmpty(s.unhandledHandler, F_ExceptionUnhandledHandler);
    Seam_SetIfEmpty(s.firstWithTarget, WithIterator_FirstTarget);
}

void ErrorName_Install() { Seam_SetIfEmpty(Error_NameHooks().currentRoomName, CurrentRoomName); }
