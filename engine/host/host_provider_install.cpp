// The host's provider: the start-up's global object, as the data file's main
// pass reaches it, the deferred-change flush and the frame step's pieces.
#include "engine/host/host_provider_install.h"

#include <algorithm>
#include <cstdint>

#include "engine/code/link_record.h"
#include "engine/datafile/host_provider.h"
#include "engine/datafile/link_step.h"
#include "engine/host/frame_step.h"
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

class CEngineHostProvider final : public IHostProvider {
public:
    void CreateGlobalObject() override { Host_CreateGlobalObject(); }
    void FlushDeferred() override { Run_FlushDeferred(); }
    void RunFrameStart() override { Run_RollbackPreFrame(); }
    void RunFrameInput() override { Run_RollbackIO(); }
    void RunFrameUpdate() override { Run_RollbackUpdate(); }
    void RunFrameDraw() override { Run_RollbackDraw(); }
    void RunFrameCollect() override { Run_RollbackCollect(); }
    bool HandleRoomChange() override { return Run_RollbackRoomChange(); }
    void SwitchRoom(int32_t index) override { ::SwitchRoom(index); }
};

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

IHostProvider& Host_EngineProvider() { return g_provider; }

void Host_InstallProvider() {
    if (Host_ProviderIsNull()) Host_SetProvider(&g_provider);
}
