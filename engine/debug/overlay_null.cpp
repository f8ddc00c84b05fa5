// The debug overlay until it is drawn: timing bars and the texture-group
// display's text do nothing.
#include "engine/debug/overlay_null.h"

#include "engine/assets/texture_group.h"
#include "engine/core/seam_fill.h"
#include "engine/host/frame_hooks.h"  // upward: the overlay fills the host's frame-bar entries

namespace {
float NoTextWidth(const char*) { return 0.0f; }
float NoLineHeight() { return 0.0f; }
void NoText(float, float, const char*, uint32_t, uint32_t) {}
void NoBar(const char*, uint32_t) {}
void NoEnd() {}
}  // namespace

void Overlay_InstallNull() {
    FrameHooks& frame = Run_FrameHooks();
    Seam_SetIfEmpty(frame.overlayBeginBar, NoBar);
    Seam_SetIfEmpty(frame.overlayEndBar, NoEnd);
    TextureGroupDebugServices& overlay = TextureGroup_DebugServices();
    Seam_SetIfEmpty(overlay.textWidth, NoTextWidth);
    Seam_SetIfEmpty(overlay.lineHeight, NoLineHeight);
    Seam_SetIfEmpty(overlay.drawTextOutlined, NoText);
}
