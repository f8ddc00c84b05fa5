// The graphics layer's entries in start-up, the frame tick and shut-down.
#include "engine/draw/graphics_install.h"

#include "engine/assets/builtin_images.h"
#include "engine/assets/texture_group.h"
#include "engine/assets/texture_load_manager.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/general_settings.h"
#include "engine/graphics/device.h"
#include "engine/graphics/device_internal.h"
#include "engine/graphics/vertex_state.h"
#include "engine/draw/effects.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_native.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/object/graphics_provider.h"
#include "platform/window/window_system.h"

// The device is made for the game window; a run without a window (headless,
// or a test's own window stand-in) has no device, and every drawing entry
// point returns at once.
namespace {

// The options' "@@DrawColour" constant becomes the default draw colour and
// the current one.
void TakeDrawColourFromOptions() {
    const OptionsState& options = Options_State();
    if (!options.hasDrawColour) return;
    GR_Draw_SetDefaultColour(options.drawColour);
    GR_Draw_ResetToDefault();
}

}  // namespace

bool Graphics_Init(int32_t width, int32_t height, uint32_t flags) {
    if (!WindowSystem_IsInstalled() || !WindowSystem_Get().HasWindow()) return true;
    GraphicsDisplay& d = GR_Display();
    void* window = WindowSystem_Get().NativeHandle();
    WindowRect client;
    if (WindowSystem_Get().GetClientRect(&client) && client.w > 0 && client.h > 0) {
        d.maxWidth = client.w;
        d.maxHeight = client.h;
    } else if (width > 0 && height > 0) {
        d.maxWidth = width;
        d.maxHeight = height;
    }
    return GR_Gpu_Init(window, width, height, flags);
}

namespace {

// The layer effects' room hooks and the filled rectangle, as the rooms and
// the motion grids below reach them.
class CGraphicsProvider final : public IGraphicsProvider {
public:
    void EffectsRoomStart() override { EffectsManager_BroadcastHook("room_start", nullptr, false); }
    void EffectsRoomEnd() override { EffectsManager_BroadcastHook("room_end", nullptr, false); }
    void DrawRectangle(float x1, float y1, float x2, float y2, uint32_t colour) override {
        GR_Draw_RectangleColour(x1, y1, x2, y2, colour, colour, colour, colour, false);
    }
};

CGraphicsProvider g_provider;

}  // namespace

void Graphics_Install() {
    DataFile_HookLists().afterChunks.Add(TakeDrawColourFromOptions);
    Shader_Install();
    Effects_Install();
    Graphics_SetProvider(&g_provider);
}

IGraphicsProvider& Graphics_EngineProvider() { return g_provider; }

void Graphics_ShutDown() {
    Shader_FreeAll();
    NativeShader_FreeAll();
    TextureLoadManager_Destroy();
    TextureGroup_Reset();
    GR_Texture_Shutdown();
    GR_EmbeddedTextures_Free();
    GR_Gpu_Shutdown();
}
