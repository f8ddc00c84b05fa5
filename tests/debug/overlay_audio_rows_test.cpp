// The audio window's voice rows: only playing, paused and stopped sources,
// in creation order, each in its state's colour with its buffer or "none".
#include <gtest/gtest.h>

#include "engine/audio/al_context.h"
#include "engine/debug/overlay_audio_rows.h"

namespace {

using namespace zmal;

// Builds a context by hand with one named buffer and four sources, one per state, and turns it
// into display rows with a single call. The rows must skip the initial source, keep the order of
// the others and carry each source's figures over.
TEST(OverlayAudioRows, ListOnlyVoicesThatPlayedInTheirStateColour) {
    ALCcontext context;
    auto* buffer = new ALCbuffer;
    buffer->id = 9;
    buffer->name = "snd_jump";
    context.buffers.push_back(buffer);
    struct Voice {
        uint32_t id, state;
        bool hasBuffer;
    };
    const Voice voices[] = {{1, AL_PLAYING, true}, {2, AL_INITIAL, true}, {3, AL_PAUSED, false}, {4, AL_STOPPED, true}};
    for (const Voice& v : voices) {
        auto* source = new ALCsource;
        source->id = v.id;
        source->state = v.state;
        // Gain is shown as 16.16 fixed point, so 0.5 becomes 0.5 * 65536 = 32768 in the rows.
        source->currentGain = 0.5f;
        source->offset = 0x1234;
        source->processedCount = 2;
        source->queuedCount = 3;
        source->currentBuffer = v.hasBuffer ? buffer : nullptr;
        context.sources.push_back(source);
    }
    const std::vector<AudioVoiceRow> rows = DebugOverlay_AudioRows(&context);
    // This must stop the test on a mismatch, because the loop below indexes rows 0 to 2.
    ASSERT_EQ(rows.size(), 3u);  // the never-played voice is not listed
    struct Expect {
        uint32_t source;
        int32_t buffer;
        const char* name;
        uint32_t colour;
    };
    // Source 3 has no buffer, which gives id -1 and the name "none".
    const Expect expect[] = {{1, 9, "snd_jump", 0xFFFFFF}, {3, -1, "none", 0xFFFF00}, {4, 9, "snd_jump", 0xFF0000}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].source, expect[i].source);
        EXPECT_EQ(rows[i].buffer, expect[i].buffer);
        EXPECT_EQ(rows[i].name, expect[i].name);
        EXPECT_EQ(rows[i].colour, expect[i].colour);
        EXPECT_EQ(rows[i].gain, 32768);
        EXPECT_EQ(rows[i].position, 0x1234u);
        EXPECT_EQ(rows[i].processed, 2);
        EXPECT_EQ(rows[i].queued, 3u);
    }
    // A null context gives an empty list.
    EXPECT_TRUE(DebugOverlay_AudioRows(nullptr).empty());
}

}  // namespace
