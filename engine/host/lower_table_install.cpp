// Fills the value and code layers' tables with the code, exception and room
// routines above them.
#include "engine/host/lower_table_install.h"

#include "engine/assets/background.h"
#include "engine/assets/sprite.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/calling.h"
#include "engine/code/error_context.h"
#include "engine/code/game_variables.h"
#include "engine/code/script.h"
#include "engine/core/display_state.h"
#include "engine/core/seam_fill.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/surface.h"
#include "engine/host/os_builtins.h"
#include "engine/object/collision_mask.h"
#include "engine/object/collision_test.h"
#include "engine/object/frame_passes.h"
#include "engine/object/mp_grid.h"
#include "engine/room/camera.h"
#include "engine/room/layer.h"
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

bool BackgroundSize(int32_t index, int32_t* width, int32_t* height) {
    const CBackground* background = Background_Data(index);
    if (background == nullptr) return false;
    *width = background->GetWidth();
    *height = background->GetHeight();
    return true;
}

int32_t ApplicationSurface() { return Surface_ApplicationId(); }
int32_t BackBufferWidth() { return Display_State().backBufferWidth; }
int32_t BackBufferHeight() { return Display_State().backBufferHeight; }

bool MaskCollidesWithRectangle(CInstance* instance, float x1, float y1, float x2, float y2) {
    return Instance_CollisionRectangle(instance, x1, y1, x2, y2, true);
}

bool MaskIsRotatedRectangle(CInstance* instance) {
    const CSprite* sprite = Sprite_Data(Instance_CollisionSpriteIndex(instance));
    return sprite != nullptr && sprite->collisionKind == 2;
}

void DrawFilledRectangle(float x1, float y1, float x2, float y2, uint32_t colour) {
    GR_Draw_RectangleColour(x1, y1, x2, y2, colour, colour, colour, colour, false);
}

// The camera's view corners (top-left, top-right, bottom-right, bottom-left)
// in room coordinates: the port's corners through the inverse view-projection,
// as the window-to-room mapping takes them.
bool CameraCorners(int32_t cameraId, float corners[8]) {
    CCamera* camera = CameraManager_Get(cameraId);
    if (camera == nullptr) return false;
    if (camera->dirty) Camera_RebuildMatrices(camera);
    const float* m = camera->invViewProjMatrix;
    const float ndc[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        const float b = ndc[i][0], a = ndc[i][1];
        corners[2 * i] = m[0] * b + m[4] * a + m[12];
        corners[2 * i + 1] = m[1] * b + m[5] * a + m[13];
    }
    return true;
}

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
    Seam_SetIfEmpty(s.backgroundSize, BackgroundSize);
    Seam_SetIfEmpty(s.applicationSurface, ApplicationSurface);
    Seam_SetIfEmpty(s.osVersion, OS_GetVersion);
    Seam_SetIfEmpty(s.backBufferWidth, BackBufferWidth);
    Seam_SetIfEmpty(s.backBufferHeight, BackBufferHeight);
}

void FramePassCamera_Install() { Seam_SetIfEmpty(FramePass_Services().cameraCorners, CameraCorners); }

void MPGrid_Install() {
    MPGridServices& s = MPGrid_Services();
    Seam_SetIfEmpty(s.collisionRectangle, MaskCollidesWithRectangle);
    Seam_SetIfEmpty(s.maskIsRotatedRectangle, MaskIsRotatedRectangle);
    Seam_SetIfEmpty(s.drawRectangle, DrawFilledRectangle);
}
