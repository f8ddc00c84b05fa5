// The host as its provider answers: the start-up's global object, as the
// data file's main pass reaches it, the deferred-change flush, the frame
// step's pieces, and the window and frame calls of the start-up and the
// frame tick.
#include "engine/host/host_provider_install.h"

#include <algorithm>
#include <cstdint>

#include "engine/code/link_record.h"
#include "engine/core/process.h"
#include "engine/datafile/link_step.h"
#include "engine/draw/graphics_install.h"
#include "engine/graphics/device.h"
#include "engine/host/display_change.h"
#include "engine/host/frame_step.h"
#include "engine/host/window_state.h"
#include "engine/net/wallpaper/wallpaper_link.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/slot_layout.h"
#include "engine/value/variable_names.h"

namespace {

// User variable ids the game can name: the data file's variables and every
// name slot of the compiled code (linked to ids of their own after the
// data file's), with room for names first made at run time.
uint32_t UserVariableIdRange(uint32_t globals, uint32_t instances) {
    constexpr int64_t kRunTimeNames = 1024;
    int64_t named = int64_t{globals} + instances;
    if (const CodeLinkTable* record = Code_GetLinkTable(); record != nullptr && record->variableSlots != nullptr)
        for (NameSlot** slot = record->variableSlots; *slot != nullptr; ++slot) ++named;
    return static_cast<uint32_t>(std::min<int64_t>(named + kRunTimeNames, INT32_MAX));
}

CEngineHostProvider g_provider;

}  // namespace

void Host_CreateGlobalObject() {
    if (GC_GetGlobalObject() != nullptr) return;
    const uint32_t globals = std::max<int64_t>(Code_GetGlobalSlotCount(), LinkStep_VariGlobalCount());
    const uint32_t instances = std::max<int64_t>(Code_GetInstanceSlotCount(), LinkStep_VariInstanceCount());
    ZMObjectBase* global = GC_CreateRoots(std::max(globals, instances));
    // Every user variable the game names gets its slot in the global
    // object's block: global variables are read in every step.
    if (global != nullptr && global->m_slotLayout == nullptr) {
        ZMSlotLayout* layout = SlotLayout_NewDense(kVariableUserIdBase, UserVariableIdRange(globals, instances));
        global->AttachSlotLayout(layout);
        layout->Release();
    }
    if (!GC_ThreadRunning()) GC_StartThread();
}

void CEngineHostProvider::CreateGlobalObject() { Host_CreateGlobalObject(); }

void CEngineHostProvider::FlushDeferred() { Run_FlushDeferred(); }
void CEngineHostProvider::RunFrameStart() { Run_RollbackPreFrame(); }
void CEngineHostProvider::RunFrameInput() { Run_RollbackIO(); }
void CEngineHostProvider::RunFrameUpdate() { Run_RollbackUpdate(); }
void CEngineHostProvider::RunFrameDraw() { Run_RollbackDraw(); }
void CEngineHostProvider::RunFrameCollect() { Run_RollbackCollect(); }
bool CEngineHostProvider::HandleRoomChange() { return Run_RollbackRoomChange(); }
void CEngineHostProvider::SwitchRoom(int32_t index) { ::SwitchRoom(index); }

bool CEngineHostProvider::CreateGameWindow(int32_t width, int32_t height, uint32_t) {
    if (!Process_Settings().headless) Window_Create(width, height);
    return true;
}

bool CEngineHostProvider::InitGraphics(int32_t width, int32_t height, uint32_t flags) {
    return Graphics_Init(width, height, flags);
}

bool CEngineHostProvider::WallpaperVisible() { return Wallpaper_Visible(); }

bool CEngineHostProvider::ApplyPendingWindowSize() {
    Display_ApplyPendingWindowSize();
    return true;
}

void CEngineHostProvider::FinishResize() { Display_FinishResize(); }

void CEngineHostProvider::StartFrame() { GR_Gpu_StartFrame(); }

void CEngineHostProvider::Present(bool vsyncTiming, int32_t) { GR_Gpu_Present(vsyncTiming); }

IHostProvider& Host_EngineProvider() { return g_provider; }

void Host_InstallProvider() {
    Host_SetProvider(&g_provider);
}
