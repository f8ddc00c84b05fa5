// The overlay's Dear ImGui side: the context, the font texture in the
// engine's texture table, the windows' drawing, and the renderer that turns
// ImGui's draw lists into the engine's vertex batches.
#pragma once

#include <cstdint>

// True once the context and its font texture exist (needs a device).
bool DebugOverlay_ImGuiReady();
// Makes the context and the font texture when a device exists.
bool DebugOverlay_ImGuiInit();
// One ImGui frame: the menu bar, the open windows, then their drawing
// through the vertex batch. `displayWidth` and `displayHeight` in pixels.
void DebugOverlay_ImGuiDraw(float displayWidth, float displayHeight, float deltaSeconds);
// One typed UTF-16 code unit for ImGui's input queue (kept until the
// context exists: dropped before).
void DebugOverlay_AddInputCharacter(uint32_t unit);
// The typed characters waiting for ImGui's next frame (tests).
int DebugOverlay_PendingInputCharacters();
