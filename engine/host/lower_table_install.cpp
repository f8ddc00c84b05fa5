// Fills the value and code layers' tables with the code, exception and room
// routines above them.
#include "engine/host/lower_table_install.h"

#include "engine/code/builtin_variables.h"
#include "engine/code/calling.h"
#include "engine/code/error_context.h"
#include "engine/code/game_variables.h"
#include "engine/code/script.h"
#include "engine/core/seam_fill.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/surface.h"
#include "engine/room/camera.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/object_base.h"

namespace {

const char* CurrentRoomName() {
    const CRoom* room = Room_Current();
    return room != nullptr ? room->name : nullptr;
}

// The engine-held instances (layer and camera script runners) while a room is current.
int EngineRoots(ZMObjectBase** out) {
    if (Room_Current() == nullptr) return 0;
    int n = 0;
    if (CInstance* layer = Layer_GetScriptInstance()) out[n++] = layer;
    if (CInstance* camera = CameraManager_ScriptInstance()) out[n++] = camera;
    return n;
}

int32_t ApplicationSurface() { return Surface_ApplicationId(); }

}  // namespace

void ObjectBase_Install() {
    Seam_SetIfEmpty(ObjectBase_Services().findBuiltinVariable, BuiltinVariable_Find);
}

void ErrorName_Install() {
    ErrorNameHooks& s = Error_NameHooks();
    Seam_SetIfEmpty(s.currentRoomName, CurrentRoomName);
    Seam_SetIfEmpty(s.compilingShader, Shader_ReportingName);
}

void GCRoots_Install() { Seam_SetIfEmpty(GC_Services().engineRoots, EngineRoots); }

void GameVariable_Install() {
    GameVariableServices& s = GameVariables_Services();
    Seam_SetIfEmpty(s.applicationSurface, ApplicationSurface);
}
