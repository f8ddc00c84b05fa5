// The frame step's stand-in provider slot and the program's own: the rollback
// driver's frame.
#include "engine/host/frame_stand_in_provider.h"

#include "engine/net/rollback/rollback_game.h"

namespace {

// Holds the slot the frame step asks for a replacement frame, and the adapter that forwards such a
// frame to the rollback driver once it is installed there.
constinit ProviderSlot<IFrameStandInProvider, CNullFrameStandInProvider> g_slot;

class CRollbackFrameStandIn final : public IFrameStandInProvider {
public:
    // Asked afresh on each call, so the adapter can stay installed while rollback drivers come and
    // go.
    bool Active() override { return Rollback_DriverInstalled(); }
    void Step() override { Rollback_FrameStep(); }
};

CRollbackFrameStandIn g_rollbackFrame;

}  // namespace

IFrameStandInProvider& FrameStandIn_Provider() { return g_slot.Get(); }
IFrameStandInProvider* FrameStandIn_SetProvider(IFrameStandInProvider* provider) { return g_slot.Set(provider); }
bool FrameStandIn_ProviderIsNull() { return g_slot.IsNull(); }

IFrameStandInProvider& FrameStandIn_EngineProvider() { return g_rollbackFrame; }
void FrameStandIn_InstallProvider() { FrameStandIn_SetProvider(&g_rollbackFrame); }
