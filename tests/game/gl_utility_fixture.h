// Fixture of the utility tests that draw for real: the game started on the
// OpenGL device (EGL surfaceless on llvmpipe when headless), skipped where
// no OpenGL 3.3 context can be made.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/file/buffer.h"
#include "engine/graphics/device.h"
#include "engine/graphics/graphics_state.h"
#include "engine/host/host_provider_install.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/room/room_draw_state.h"
#include "platform/gpu/gl/gl_system.h"
#include "tests/game/utility_fixture.h"

class GlUtilityTest : public UtilityTest {
protected:
    // The program's host, with the device started on the OpenGL system.
    struct GlDeviceHost : CEngineHostProvider {
        bool InitGraphics(int32_t width, int32_t height, uint32_t flags) override {
            GR_Display().maxWidth = width;
            GR_Display().maxHeight = height;
            return GR_Gpu_Init(nullptr, width, height, flags);
        }
    };
    void SetUp() override {
        if (!GlSystem_Available()) GTEST_SKIP() << "no OpenGL 3.3 context (EGL surfaceless or SDL) in this environment";
        m_system = GlSystem_Create();
        m_previous = GpuSystem_Set(m_system.get());
        UtilityTest::SetUp();
    }
    void BeforeStart() override { m_installedHost.emplace(Host_SetProvider, &m_host); }
    void TearDown() override {
        if (!m_system) return;
        UtilityTest::TearDown();
        m_installedHost.reset();
        Graphics_ResetState();
        RoomDraw_State() = RoomDrawState{};
        GpuSystem_Set(m_previous);
        m_system.reset();
    }
    // Whether the OpenGL device was set up (false in a skipped test).
    bool OnGl() const { return m_system != nullptr; }
    // Every byte of a surface, top row first.
    static std::vector<uint8_t> SurfaceBytes(const CValue& surface) {
        const double w = CallBuiltin("surface_get_width", {surface}).real();
        const double h = CallBuiltin("surface_get_height", {surface}).real();
        const int32_t buffer = CallBuiltin("buffer_create", {w * h * 4, 0, 1}).toInt();
        CallBuiltin("buffer_get_surface", {buffer, surface, 0});
        const IBuffer* bytes = Buffer_Get(buffer);
        std::vector<uint8_t> out(bytes->m_data, bytes->m_data + size_t(w * h * 4));
        CallBuiltin("buffer_delete", {buffer});
        return out;
    }

private:
    std::unique_ptr<IGpuSystem> m_system;
    IGpuSystem* m_previous = nullptr;
    GlDeviceHost m_host;
    std::optional<ProviderScope<IHostProvider>> m_installedHost;
};
