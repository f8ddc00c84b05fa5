// Fixture of the lighting tests: the game of the utility tests, started on
// the recording graphics device (no window), so surfaces can be drawn into.
#pragma once

#include <optional>

#include "engine/graphics/device.h"
#include "engine/graphics/graphics_state.h"
#include "engine/host/host_provider_install.h"
#include "engine/room/room_draw_state.h"
#include "platform/gpu/recording/recording_gpu.h"
#include "tests/game/utility_fixture.h"

class LightingTest : public UtilityTest {
protected:
    LightingTest() {
        m_gpu.Recorder().SetCallRingSize(0);
        m_gpu.Recorder().SetDrawRingSize(0);
    }
    // The program's host, with the device started on the recording GPU system.
    struct RecordingDeviceHost : CEngineHostProvider {
        bool InitGraphics(int32_t width, int32_t height, uint32_t flags) override {
            GR_Display().maxWidth = width;
            GR_Display().maxHeight = height;
            return GR_Gpu_Init(nullptr, width, height, flags);
        }
    };
    // In place of the program's host until the test ends.
    void BeforeStart() override { m_installedHost.emplace(Host_SetProvider, &m_host); }
    // The graphics reset starts surface ids over: the room draw record must
    // not keep the id of an application surface it freed.
    void TearDown() override {
        UtilityTest::TearDown();
        m_installedHost.reset();
        Graphics_ResetState();
        RoomDraw_State() = RoomDrawState{};
    }

    GpuRecordingScope m_gpu;
    RecordingDeviceHost m_host;
    std::optional<ProviderScope<IHostProvider>> m_installedHost;
};
