// The audio window's mixer block plots: the sample reader over 16-bit and
// float blocks with the running limits, and the plots drawn per block.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <vector>

#include "engine/audio/al_mix_blocks.h"
#include "engine/core/process.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/overlay.h"
#include "engine/debug/overlay_audio_plots.h"
#include "engine/debug/overlay_imgui.h"
#include "tests/support/graphics_fixture.h"

namespace {

using zmal::ALCmixBlock;

// Checks the audio plots at two levels. The plain test calls the sample reader directly on
// hand-made blocks, picking the channel through shared debug state, and follows the low and high
// limits that each reading may widen. The fixture records blocks in the global mix block store,
// runs whole overlay frames on a recording device and compares vertex counts. Limits, blocks,
// channel and flags word all outlive a test, so they are put back around each one.
ALCmixBlock FloatBlock(const std::vector<float>& samples, int32_t channels) {
    ALCmixBlock block;
    block.samples = samples;
    block.channels = channels;
    block.frames = int32_t(samples.size()) / channels;
    return block;
}

// 16-bit samples packed into the block's storage.
ALCmixBlock ShortBlock(const std::vector<int16_t>& samples, int32_t channels) {
    ALCmixBlock block;
    // Two shorts share one float element, so an odd count rounds up: 3 shorts need (3 + 1) / 2 = 2
    // elements.
    block.samples.resize((samples.size() + 1) / 2);
    std::memcpy(block.samples.data(), samples.data(), samples.size() * 2);
    block.channels = channels;
    block.frames = int32_t(samples.size()) / channels;
    block.bytesPerSample = 2;
    return block;
}

TEST(OverlayAudioPlots, SamplePointsReadTheirChannelAndWidenTheLimits) {
    Debug_ResetState();
    float low = 0, high = 0;
    DebugOverlay_AudioPlotLimits(&low, &high);
    EXPECT_EQ(low, FLT_MAX);
    EXPECT_EQ(high, FLT_MIN);
    const ALCmixBlock stereo = FloatBlock({0.25f, -0.5f, 0.75f, 0.125f}, 2);
    const ALCmixBlock shorts = ShortBlock({16384, -32768, 8192, 0}, 2);
    ALCmixBlock odd = stereo;
    odd.bytesPerSample = 3;
    struct Case {
        const ALCmixBlock* block;
        int32_t channel, index;
        float y;
    };
    // Samples are interleaved, so a point reads element index * channels + channel: channel 1,
    // index 1 of the stereo block is element 3, 0.125. Shorts are scaled by 1/32768, which turns
    // 16384 into 0.5 and -32768 into -1.
    const Case cases[] = {
        {&stereo, 0, 0, 0.25f}, {&stereo, 1, 0, -0.5f}, {&stereo, 0, 1, 0.75f}, {&stereo, 1, 1, 0.125f},
        {&shorts, 0, 0, 0.5f},  {&shorts, 1, 0, -1.0f}, {&shorts, 0, 1, 0.25f},
        {&stereo, 0, 2, 0.0f},  // past the block
        {&stereo, 0, -1, 0.0f},
        {&odd, 0, 0, 0.0f},     // neither 2 nor 4 bytes a sample
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        DebugOverlay_SetAudioChannel(c.channel);
        const AudioPlotPoint p = DebugOverlay_AudioSamplePoint(c.index, *c.block);
        EXPECT_EQ(p.x, float(c.index));
        EXPECT_EQ(p.y, c.y);
    }
    // The limits run on across blocks and channels: -1 came from the shorts, 0.75 from the floats.
    DebugOverlay_AudioPlotLimits(&low, &high);
    EXPECT_EQ(low, -1.0f);
    EXPECT_EQ(high, 0.75f);
    Debug_ResetState();
    DebugOverlay_SetAudioChannel(0);
}

class OverlayAudioPlotDrawTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        InitDevice();
        // FrameVertices sums captured vertex bytes, so its counts depend on this switch.
        Rec().SetCaptureVertices(true);
        Debug_ResetState();
        DebugOverlay_Init();
        zmal::ALC_ClearMixBlocks();
        m_flags = Process_Settings().debugOverlayFlags;
    }
    void TearDown() override {
        zmal::ALC_ClearMixBlocks();
        Process_Settings().debugOverlayFlags = m_flags;
        Debug_ResetState();
        GraphicsTest::TearDown();
    }
    size_t FrameVertices() {
        // Vertices still pending from earlier work are flushed out before the log is cleared;
        // otherwise they would count as this frame's.
        VertexBuilder_Flush();
        Rec().ClearLog();
        DebugOverlay_BeginFrame();
        DebugOverlay_EndFrame();
        VertexBuilder_Flush();
        size_t n = 0;
        for (const GpuDrawRecord& d : Rec().Draws()) n += d.vertices.size() / sizeof(VertexTextured);
        return n;
    }
    uint32_t m_flags = 0;
};

// Each recorded block adds a header and a plot of its channels to the audio
// window; with the blocks cleared the window is back to its table.
TEST_F(OverlayAudioPlotDrawTest, EachRecordedBlockAddsItsPlot) {
    Process_Settings().debugOverlayFlags = 0x40000010u;
    // The first frame only lets ImGui size the new window; the second gives a steady count to
    // compare with.
    FrameVertices();
    const size_t tableOnly = FrameVertices();
    std::vector<float> sine(2 * 256);
    // A square wave: 16 samples at 0.5, then 16 at -0.5. The 512 floats make 256 stereo frames,
    // and the mono block below uses just the first 256.
    for (size_t i = 0; i < sine.size(); ++i) sine[i] = (i % 32 < 16) ? 0.5f : -0.5f;
    zmal::ALC_RecordMixBlock(sine.data(), 256, 2);
    const size_t oneBlock = FrameVertices();
    zmal::ALC_RecordMixBlock(sine.data(), 256, 1);
    const size_t twoBlocks = FrameVertices();
    EXPECT_GT(oneBlock, tableOnly + 100) << "a header and two lines of many segments";
    EXPECT_GT(twoBlocks, oneBlock);
    float low = 0, high = 0;
    DebugOverlay_AudioPlotLimits(&low, &high);
    EXPECT_EQ(low, -0.5f);
    EXPECT_EQ(high, 0.5f);
    zmal::ALC_ClearMixBlocks();
    FrameVertices();  // (the child region drops its scroll bar one frame later)
    EXPECT_EQ(FrameVertices(), tableOnly);
}

}  // namespace
