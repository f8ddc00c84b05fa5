// Dear ImGui for the debug overlay: windows drawn from the overlay state and
// rendered through the engine's vertex batch with the font in the texture
// table.
#include "engine/debug/overlay_imgui.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/audio/al_context.h"
#include "engine/audio/al_mix_blocks.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/overlay.h"
#include "engine/debug/overlay_audio_plots.h"
#include "engine/debug/overlay_audio_rows.h"
#include "engine/debug/overlay_fps_window.h"
#include "engine/debug/overlay_render_state.h"
#include "engine/graphics/device.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"
#include "engine/input/keyboard_mouse_state.h"

namespace {
// Builds the overlay's ImGui frame and renders it through the engine's vertex batch.
// DebugOverlay_ImGuiInit makes the context and font texture once a graphics device exists;
// DebugOverlay_ImGuiDraw then feeds input, draws the menu bar and the open windows, and hands the
// finished draw lists to RenderDrawData. The context and the font's texture index live in the
// debug state, and both must be present before anything is drawn. Windows share their open flags
// with the menu, and the caller copies those to the flags word afterwards.
ImGuiContext*& Context() { return Debug_State().imguiContext; }
int32_t& FontTexture() { return Debug_State().imguiFontTexture; }

// Virtual-key codes of the engine's keyboard state.
constexpr int kVkBack = 8, kVkTab = 9, kVkReturn = 13, kVkShift = 16, kVkControl = 17, kVkAlt = 18,
              kVkEscape = 27, kVkSpace = 32, kVkPageUp = 33, kVkPageDown = 34, kVkEnd = 35, kVkHome = 36,
              kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40, kVkInsert = 45, kVkDelete = 46;

// One command's indexed vertices as plain triangle lists; ImGui's packed
// colour (red in the low byte) is the engine's vertex colour.
void DrawCommand(const ImDrawList* list, const ImDrawCmd& cmd) {
    const ImDrawVert* vertices = list->VtxBuffer.Data;
    const ImDrawIdx* indices = list->IdxBuffer.Data;
    // The id is a texture table index carried in a pointer-sized value, as DebugOverlay_ImGuiInit
    // stores it for the font.
    const int32_t texture = static_cast<int32_t>(reinterpret_cast<intptr_t>(cmd.TextureId));
    GpuTexture* gpu = GR_Texture_GetGpu(texture);
    // Batches hold whole triangles.
    constexpr unsigned int kChunk = (VERTEX_BATCH_MAX_VERTICES / 3) * 3;
    // A command larger than one batch is split at triangle borders. If a batch held 1000 vertices,
    // the chunks would be 999 long.
    for (unsigned int first = 0; first < cmd.ElemCount; first += kChunk) {
        unsigned int count = cmd.ElemCount - first;
        if (count > kChunk) count = kChunk;
        VertexTextured* out = VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLELIST, gpu, VERTEX_FORMAT_TEXTURED,
                                                                    static_cast<int32_t>(count));
        // Without room in the batch the rest of this command is dropped.
        if (out == nullptr) return;
        for (unsigned int i = 0; i < count; ++i) {
            const size_t at = cmd.VtxOffset + indices[cmd.IdxOffset + first + i];
            if (at >= static_cast<size_t>(list->VtxBuffer.Size)) {
                // The batch already counts this vertex, so an index outside the list still has to
                // fill its slot; a zero vertex does that without reading past the buffer.
                out[i] = VertexTextured{0, 0, 0, 0, 0, 0};
                continue;
            }
            const ImDrawVert& v = vertices[at];
            out[i] = VertexTextured{v.uv.x, v.uv.y, v.col, v.pos.x, v.pos.y, 0.0f};
        }
    }
}

// Draws ImGui's lists in the pixel-space state, each command clipped by the
// scissor rectangle; the engine's render state is put back afterwards.
void RenderDrawData(const ImDrawData* data) {
    if (data == nullptr) return;
    const int fbWidth = static_cast<int>(data->DisplaySize.x * data->FramebufferScale.x);
    const int fbHeight = static_cast<int>(data->DisplaySize.y * data->FramebufferScale.y);
    // An empty display returns here, before the render state is touched.
    if (fbWidth <= 0 || fbHeight <= 0) return;
    // Holds the overlay's render state until the function returns, so it must be made before the
    // first command.
    const COverlayRenderScope scope;
    const ImVec2 origin = data->DisplayPos;
    const ImVec2 scale = data->FramebufferScale;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // This value is a marker and not a function that can be called, so it has to be tested
            // before the general callback case.
            if (cmd.UserCallback == ImDrawCallback_ResetRenderState) {
                VertexBuilder_Flush();
                DebugOverlay_SetupRenderState();
                continue;
            }
            if (cmd.UserCallback != nullptr) {
                cmd.UserCallback(list, &cmd);
                continue;
            }
            // ClipRect holds left, top, right and bottom in display units. With the origin at 0
            // and a scale of 2, a left of 10 and a right of 60 become 20 and 120, a scissor width
            // of 100.
            const float x1 = (cmd.ClipRect.x - origin.x) * scale.x, x2 = (cmd.ClipRect.z - origin.x) * scale.x;
            const float y1 = (cmd.ClipRect.y - origin.y) * scale.y, y2 = (cmd.ClipRect.w - origin.y) * scale.y;
            // Written as a negated test so that a rectangle with a NaN edge is skipped along with
            // the empty ones.
            if (!(x1 < x2 && y1 < y2) || cmd.ElemCount == 0) continue;
            // Vertices still waiting in the batch belong to the command before and must be drawn
            // under its scissor rectangle, not this one.
            VertexBuilder_Flush();
            GR_SetScissor(static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2 - x1),
                          static_cast<int32_t>(y2 - y1));
            DrawCommand(list, cmd);
        }
    }
}

// ImGui's packing of a bar colour (0xAARRGGBB), opaque.
ImU32 BarColour(uint32_t c) { return IM_COL32((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 0xFF); }

// The scrolling plot: the frame length and (stacked) the running totals of
// the bars over the last history seconds, as lines on a 0..y-max scale.
void DrawScrollingPlot(const FpsWindowHistory& h, float width, float height) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    draw->AddRect(origin, ImVec2(origin.x + width, origin.y + height), IM_COL32(128, 128, 128, 255));
    const float left = h.t - h.historySeconds;
    // No scale is recorded until a frame has had a nonzero bar sum, and 0 would divide by zero
    // below.
    const float yMax = h.yMax > 0.0 ? static_cast<float>(h.yMax) : 1.0f;
    auto plot = [&](const HistoryRing& ring, ImU32 colour) {
        ImVec2 previous;
        bool have = false;
        // The ring is walked from oldest to newest, so the line runs from left to right.
        for (int32_t i = 0; i < ring.Size(); ++i) {
            const HistoryPoint& p = ring.At(i);
            if (p.x < left) continue;
            const float y = p.y < yMax ? p.y : yMax;
            // At time 30 with 10 seconds of history the left edge is 20, so a point at 25 lands
            // halfway across. Screen y grows downwards, hence the subtraction from the bottom.
            const ImVec2 at(origin.x + (p.x - left) / h.historySeconds * width, origin.y + height - y / yMax * height);
            if (have) draw->AddLine(previous, at, colour);
            previous = at;
            have = true;
        }
    };
    if (h.stacked) {
        for (size_t i = 1; i < h.rings.size(); ++i) {
            // Ring i takes the colour of this frame's bar i; the recording step has already
            // matched their counts.
            const TimingBar* bar = DebugOverlay_Bar(static_cast<int32_t>(i));
            plot(h.rings[i], bar != nullptr ? BarColour(bar->colour) : IM_COL32_WHITE);
        }
    }
    // Drawn last so the frame length lies on top of the stacked lines.
    if (!h.rings.empty()) plot(h.rings[0], IM_COL32_WHITE);
    ImGui::Dummy(ImVec2(width, height));
}

// This frame's bars 1..n as one stacked horizontal bar over 1/30 s.
void DrawBarGraph(float width, float height) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    draw->AddRect(origin, ImVec2(origin.x + width, origin.y + height), IM_COL32(128, 128, 128, 255));
    constexpr double kSpan = 0.0334;
    double at = 0.0;
    for (int32_t i = 1; i < DebugOverlay_BarCount(); ++i) {
        const TimingBar* bar = DebugOverlay_Bar(i);
        // An unfinished bar has its end before its start and would wrap to a huge length.
        if (bar->end < bar->start) continue;
        const double length = static_cast<double>(bar->end - bar->start) / 1000000.0;
        // Both edges are held to the span. On a width of 334, bars of 10 ms and 30 ms fill 0 to
        // 100 and 100 to 334, the second being cut at 33.4 ms; later bars get no width and are not
        // drawn.
        const float x0 = origin.x + static_cast<float>(std::min(at, kSpan) / kSpan) * width;
        at += length;
        const float x1 = origin.x + static_cast<float>(std::min(at, kSpan) / kSpan) * width;
        if (x1 > x0) draw->AddRectFilled(ImVec2(x0, origin.y), ImVec2(x1, origin.y + height), BarColour(bar->colour));
    }
    ImGui::Dummy(ImVec2(width, height));
}

// The FPS window: the counters in its title, the history plot and this
// frame's stacked bar; nothing in the first five shown frames.
void DrawFpsWindow(QXDebugWindowBase* window) {
    // Returns before the window is begun, so the skipped frames show none at all. A call here also
    // records a frame, so the window must be drawn once per frame.
    if (!DebugOverlay_FpsRecordFrame(ImGui::GetIO().DeltaTime)) return;
    FpsWindowHistory& h = Debug_State().fpsHistory;
    ImGui::SetNextWindowSize(ImVec2(ImGui::GetIO().DisplaySize.x * 0.8f, 0.0f), ImGuiCond_Once);
    char title[256];
    // ImGui takes a window's identity from the part after ###, so the changing counters do not
    // make a new window each frame. The tswaps figure is a constant 0.
    std::snprintf(title, sizeof title, "FPS - tswaps=%d, vbatches=%d, %dfps###%s", 0,
                  static_cast<int>(DebugOverlay_FrameBatches()), static_cast<int>(DebugOverlay_FrameRate()),
                  window->m_name.c_str());
    if (ImGui::Begin(title, &window->m_open)) {
        ImGui::BeginGroup();
        ImGui::Checkbox("Stacked", &h.stacked);
        ImGui::SameLine();
        ImGui::TextUnformatted("       ");
        ImGui::SameLine();
        ImGui::SliderFloat("History", &h.historySeconds, 1.0f, 30.0f, "%.1f s");
        ImGui::EndGroup();
        const float width = ImGui::GetContentRegionAvail().x > 1.0f ? ImGui::GetContentRegionAvail().x : 300.0f;
        DrawScrollingPlot(h, width, 200.0f);
        DrawBarGraph(width, 50.0f);
    }
    // End must follow Begin even when Begin returns false for a collapsed window.
    ImGui::End();
}

// The console text: Clear empties it, Copy puts it on the clipboard; it
// scrolls to the bottom the first time it is drawn.
void DrawLogWindow(QXDebugWindowBase* window) {
    ImGui::SetNextWindowSize(ImVec2(500, 400), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("console###Log", &window->m_open)) {
        // Runs before the text is fetched below, so the log is already empty in the frame of the
        // click.
        if (ImGui::Button("Clear")) DebugOverlay_ClearLog();
        ImGui::SameLine();
        const bool copy = ImGui::Button("Copy");
        ImGui::Separator();
        ImGui::BeginChild("scrolling", ImVec2(0, 0), false);
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 1));
        // ImGui captures what is printed from here to LogFinish, so the button's answer is kept
        // until the text is about to be drawn.
        if (copy) ImGui::LogToClipboard();
        // A copy, so text appended by a console during the drawing cannot move it.
        const std::string text = DebugOverlay_LogText();
        ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
        if (copy) ImGui::LogFinish();
        // Has to come after the text, when the cursor stands at its end; the flag is then cleared
        // so the user's own scrolling is kept.
        if (Debug_State().logScrollPending) ImGui::SetScrollHereY(1.0f);
        Debug_State().logScrollPending = false;
        ImGui::PopStyleVar();
        ImGui::EndChild();
    }
    ImGui::End();
}

// ImGui's input from the engine's input state: the first mouse device in
// window pixels, its left, right and middle buttons (1, 2, 3), the wheel,
// and held keys by their virtual-key codes.
void FeedInput(ImGuiIO& io) {
    io.MousePos = ImVec2(static_cast<float>(IO_DeviceX(0)), static_cast<float>(IO_DeviceY(0)));
    io.MouseDown[0] = IO_MouseButtonDown(1, 0);
    io.MouseDown[1] = IO_MouseButtonDown(2, 0);
    io.MouseDown[2] = IO_MouseButtonDown(3, 0);
    // Only one notch per frame is passed on, and up wins if both directions are set.
    io.MouseWheel = IO_WheelUp(0) ? 1.0f : IO_WheelDown(0) ? -1.0f : 0.0f;
    // Bounded by both arrays, as the engine's key count and ImGui's need not agree.
    for (int key = 0; key < IO_KEYS && key < IM_ARRAYSIZE(io.KeysDown); ++key) io.KeysDown[key] = IO_KeyDown(key);
    io.KeyCtrl = IO_KeyDown(kVkControl);
    io.KeyShift = IO_KeyDown(kVkShift);
    io.KeyAlt = IO_KeyDown(kVkAlt);
}

// The mixer's last blocks as plots, then its voices, each row in its
// state's colour.
void DrawAudioWindow(QXDebugWindowBase* window) {
    ImGui::SetNextWindowSize(ImVec2(500, 400), ImGuiCond_Once);
    if (ImGui::Begin("Audio", &window->m_open)) {
        ImGui::BeginChild("##Audio", ImVec2(0, 0), false);
        DebugOverlay_DrawMixPlots(zmal::ALC_MixBlocks());
        if (ImGui::BeginTable("##AudioTable", 8)) {
            const char* names[7] = {"source", "buffer", "numProcessed", "numQueued", "gain", "name", "pos"};
            const float widths[7] = {50, 50, 50, 50, 50, 0, 100};
            for (int i = 0; i < 7; ++i) {
                // Column 5, the name, has no fixed width; the others are fixed in pixels.
                ImGui::TableSetupColumn(names[i], i == 5 ? 0 : ImGuiTableColumnFlags_WidthFixed, widths[i]);
            }
            ImGui::TableHeadersRow();
            for (const AudioVoiceRow& row : DebugOverlay_AudioRows(zmal::ALC_GetCurrentContext())) {
                // Each colour byte is scaled to 0..1, so the paused colour 0xFFFF00 becomes (1, 1,
                // 0).
                const ImVec4 colour(((row.colour >> 16) & 0xFF) / 255.0f, ((row.colour >> 8) & 0xFF) / 255.0f,
                                    (row.colour & 0xFF) / 255.0f, 1.0f);
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                ImGui::TextColored(colour, "%d", static_cast<int>(row.source));
                ImGui::TableNextColumn();
                ImGui::TextColored(colour, "%d", row.buffer);
                ImGui::TableNextColumn();
                ImGui::TextColored(colour, "%d", row.processed);
                ImGui::TableNextColumn();
                ImGui::TextColored(colour, "%d", static_cast<int>(row.queued));
                ImGui::TableNextColumn();
                ImGui::TextColored(colour, "%d", row.gain);
                ImGui::TableNextColumn();
                ImGui::TextColored(colour, "%-10s", row.name.c_str());
                ImGui::TableNextColumn();
                ImGui::TextColored(colour, "%08x", row.position);
                ImGui::TableNextColumn();
            }
            // EndTable is called only when BeginTable returned true, unlike EndChild and End,
            // which are needed either way.
            ImGui::EndTable();
        }
        ImGui::EndChild();
    }
    ImGui::End();
}

// Picks the content by the window's exact name, so renaming a window must be matched here. An
// unknown name gets an empty window.
void DrawWindow(QXDebugWindowBase* window) {
    if (window->m_name == "FPS") {
        DrawFpsWindow(window);
    } else if (window->m_name == "Log") {
        DrawLogWindow(window);
    } else if (window->m_name == "Audio") {
        DrawAudioWindow(window);
    } else {
        ImGui::Begin(window->m_name.c_str(), &window->m_open);
        ImGui::End();
    }
}
}  // namespace

// A context alone is not enough: the font upload can fail and leave the index negative.
bool DebugOverlay_ImGuiReady() { return Context() != nullptr && FontTexture() >= 0; }

bool DebugOverlay_ImGuiInit() {
    if (DebugOverlay_ImGuiReady()) return true;
    // Nothing is created without a device, and the next shown frame tries again.
    if (GR_Gpu_Device() == nullptr) return false;
    // A context left by an attempt whose font upload failed is used again; only the texture is
    // retried.
    if (Context() == nullptr) {
        IMGUI_CHECKVERSION();
        Context() = ImGui::CreateContext();
        ImGui::StyleColorsDark();
        // With no file name ImGui neither loads nor saves window positions, so they last only as
        // long as the context.
        ImGui::GetIO().IniFilename = nullptr;
        ImGuiIO& io = ImGui::GetIO();
        io.BackendRendererName = "vantor_vertex_batch";
        io.BackendPlatformName = "vantor_input_state";
        const int map[][2] = {{ImGuiKey_Tab, kVkTab},       {ImGuiKey_LeftArrow, kVkLeft}, {ImGuiKey_RightArrow, kVkRight},
                              {ImGuiKey_UpArrow, kVkUp},     {ImGuiKey_DownArrow, kVkDown}, {ImGuiKey_PageUp, kVkPageUp},
                              {ImGuiKey_PageDown, kVkPageDown}, {ImGuiKey_Home, kVkHome},   {ImGuiKey_End, kVkEnd},
                              {ImGuiKey_Insert, kVkInsert}, {ImGuiKey_Delete, kVkDelete},  {ImGuiKey_Backspace, kVkBack},
                              {ImGuiKey_Space, kVkSpace},   {ImGuiKey_Enter, kVkReturn},   {ImGuiKey_Escape, kVkEscape}};
        // Tells ImGui which entry of KeysDown stands for each of its named keys; FeedInput fills
        // that array by the same codes.
        for (const auto& m : map) io.KeyMap[m[0]] = m[1];
    }
    ImGui::SetCurrentContext(Context());
    unsigned char* alpha = nullptr;
    int width = 0, height = 0;
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&alpha, &width, &height);
    FontTexture() = GR_Texture_CreateFromAlpha(width, height, alpha);
    // Every glyph command then carries this index, which DrawCommand turns back into a texture.
    ImGui::GetIO().Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(FontTexture())));
    return FontTexture() >= 0;
}

void DebugOverlay_ImGuiDraw(float displayWidth, float displayHeight, float deltaSeconds) {
    if (!DebugOverlay_ImGuiReady()) return;
    ImGui::SetCurrentContext(Context());
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(displayWidth, displayHeight);
    // ImGui expects a positive time step, so a zero or negative one becomes a sixtieth of a
    // second.
    io.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f;
    FeedInput(io);
    ImGui::NewFrame();
    if (ImGui::BeginMainMenuBar()) {
        if (ImGui::BeginMenu("Debug")) {
            for (QXDebugWindowBase* w = DebugOverlay_Windows(); w != nullptr; w = w->m_next) {
                // Only the open flag is flipped here. The menu runs before the window loop, so a
                // window opened by the click appears in the same frame.
                if (ImGui::MenuItem(w->m_name.c_str(), nullptr, w->m_open, true)) w->m_open = !w->m_open;
            }
            ImGui::EndMenu();
        }
        ImGui::SameLine(ImGui::GetWindowWidth() - 400.0f);
        const std::string version = DebugOverlay_VersionText();
        ImGui::TextUnformatted(version.c_str());
        ImGui::EndMainMenuBar();
    }
    for (QXDebugWindowBase* w = DebugOverlay_Windows(); w != nullptr; w = w->m_next) {
        if (w->m_open) DrawWindow(w);
    }
    // Closes the ImGui frame and builds the draw lists; GetDrawData has nothing for this frame
    // until it has run.
    ImGui::Render();
    RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay_AddInputCharacter(uint32_t unit) {
    // Takes one UTF-16 unit at a time, so a character beyond 0xFFFF must arrive as its two
    // surrogates, which ImGui joins. Input before the context exists is dropped.
    if (Context() == nullptr || unit == 0 || unit > 0xFFFF) return;
    ImGui::SetCurrentContext(Context());
    ImGui::GetIO().AddInputCharacterUTF16(static_cast<ImWchar16>(unit));
}

int DebugOverlay_PendingInputCharacters() {
    // Without a context nothing can be queued, so the count is 0.
    if (Context() == nullptr) return 0;
    ImGui::SetCurrentContext(Context());
    return ImGui::GetIO().InputQueueCharacters.Size;
}

void DebugOverlay_ImGuiFree() {
    // The texture is freed only while a device exists; otherwise just its index is forgotten.
    if (FontTexture() >= 0 && GR_Gpu_Device() != nullptr) GR_Texture_Free(FontTexture());
    if (Context() != nullptr) ImGui::DestroyContext(Context());
    // Resetting both values makes a second call harmless and lets DebugOverlay_ImGuiInit build
    // everything anew.
    Context() = nullptr;
    FontTexture() = -1;
}
