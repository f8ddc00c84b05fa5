// The null particle systems: every particle system index names nothing.
#include "engine/physics/particles_null.h"

#include "engine/assets/asset_lookup.h"
#include "engine/core/seam_fill.h"
#include "engine/host/frame_step.h"  // upward: a null implementation fills the host tables of its subsystem
#include "engine/host/startup.h"  // upward: a null implementation fills the host tables of its subsystem
#include "engine/room/layer_draw_services.h"
#include "engine/room/layer_services.h"
#include "engine/room/room_services.h"

namespace {
bool NoSystem(int32_t, float*, float*, float*, bool*) { return false; }
void NoDraw(int32_t, const float[16], uint32_t, float) {}
void NoSystemFor(CLayerParticleElement*) {}
void Nothing() {}
int32_t NoAsset(const char*) { return -1; }
const char* NoAssetName(int32_t) { return nullptr; }
}  // namespace

void Particles_InstallNull() {
    Seam_SetIfEmpty(Run_FramePasses().particles, Nothing);
    Seam_SetIfEmpty(Run_FramePasses().applyParticleDepths, Nothing);
    LayerDrawServices& draw = LayerDraw_Services();
    Seam_SetIfEmpty(draw.particleSystem, NoSystem);
    Seam_SetIfEmpty(draw.drawParticleSystem, NoDraw);
    Seam_SetIfEmpty(Layer_Services().createParticleSystem, NoSystemFor);
    Seam_SetIfEmpty(Room_Services().resetRoomState, Nothing);
    Seam_SetIfEmpty(Startup_Services().createParticleTextures, Nothing);
    AssetLookupServices& assets = AssetLookup_Services();
    Seam_SetIfEmpty(assets.particleSystemFind, NoAsset);
    Seam_SetIfEmpty(assets.particleSystemName, NoAssetName);
}
