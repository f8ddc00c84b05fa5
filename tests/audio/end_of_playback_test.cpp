// End-of-playback records: stops by script and by the device are matched with
// the instances started on each source, at most one stop per instance, and
// reported in the order the sources stopped, once per processing.
#include "engine/audio/end_of_playback.h"

#include <set>
#include <vector>

#include "tests/support/audio_fixture.h"

namespace {

using EndOfPlaybackTest = AudioTest;

// (sound id, was stopped) of each posted playback-ended event, in order.
std::vector<std::pair<double, double>> EndOfPlaybackEnds(const std::vector<PostedEvent>& events) {
    std::vector<std::pair<double, double>> out;
    for (const PostedEvent& e : events)
        if (e.subtype == ASYNC_AUDIO_PLAYBACK_ENDED) out.emplace_back(e.Real("sound_id"), e.Real("was_stopped"));
    return out;
}

TEST_F(EndOfPlaybackTest, StopsAreMatchedWithTheInstancesOfTheirSource) {
    // Source 1 started two instances, source 2 one. Source 1 is stopped three
    // times before the tick (once by script, which marks its newest instance,
    // twice by the device) and source 2 twice: only the first two stops of
    // source 1 and the first of source 2 find an instance, reported in stop
    // order, each taking the oldest instance left.
    EndOfPlayback_Register(1, 101, 7);
    EndOfPlayback_Register(1, 102, 7);
    EndOfPlayback_Register(2, 201, 8);
    EndOfPlayback_MarkStopped(1);
    EndOfPlayback_SourcesStopped({2, 1, 1});
    EndOfPlayback_MarkStopped(2);
    EndOfPlayback_Process();
    using Ends = std::vector<std::pair<double, double>>;
    EXPECT_EQ(EndOfPlaybackEnds(Events()), (Ends{{101, 0}, {201, 0}, {102, 1}}));

    // The stops were used up with the tick: a new instance on source 1 is
    // stopped again, once, and marked as stopped by script.
    EndOfPlayback_Register(1, 103, 7);
    EndOfPlayback_MarkStopped(1);
    EndOfPlayback_MarkStopped(1);
    EndOfPlayback_SourcesStopped({1});
    EndOfPlayback_Process();
    EXPECT_EQ(EndOfPlaybackEnds(Events()), (Ends{{103, 1}}));
}

// A sound started again on its source before the last one's end was
// processed (a loop replayed in the frame its voice stopped) adds its record
// beside the last one's in the storage the source's first record brought,
// and both ends are still reported, oldest first.
TEST_F(EndOfPlaybackTest, ASourcesRecordsPendingTogetherTakeNoNewStorage) {
    EndOfPlayback_Register(5, 501, 9);
    const std::vector<AudioState::EndOfPlayback::Record>& records = Audio_State().endOfPlayback.pending.at(5);
    const void* storage = records.data();
    EndOfPlayback_SourcesStopped({5});
    EndOfPlayback_Register(5, 502, 9);
    EndOfPlayback_Register(5, 503, 9);
    EndOfPlayback_Register(5, 504, 9);
    EXPECT_EQ(records.data(), storage);
    EndOfPlayback_Process();
    using Ends = std::vector<std::pair<double, double>>;
    EXPECT_EQ(EndOfPlaybackEnds(Events()), (Ends{{501, 0}}));
    EndOfPlayback_SourcesStopped({5, 5});
    EndOfPlayback_Process();
    EXPECT_EQ(EndOfPlaybackEnds(Events()), (Ends{{502, 0}, {503, 0}}));
    EXPECT_EQ(records.data(), storage);
}

// A tick in which a hundred sounds end, more than in any tick before, reports
// them all in the storage the lists between the device and the tick had.
TEST_F(EndOfPlaybackTest, ATickWithMoreEndsThanAnyBeforeTakesNoNewStorage) {
    EndOfPlayback_Register(1, 10, 9);
    EndOfPlayback_SourcesStopped({1});
    EndOfPlayback_Process();
    EXPECT_EQ(EndOfPlaybackEnds(Events()).size(), 1u);
    const AudioState::EndOfPlayback& m = Audio_State().endOfPlayback;
    // The two lists of records trade their storage at every tick.
    const std::set<const void*> records = {m.ready.data(), m.posting.data()};
    const void* stopped = m.stopped.data();
    std::vector<uint32_t> sources;
    for (uint32_t source = 2; source <= 101; ++source) {
        EndOfPlayback_Register(source, static_cast<int32_t>(source) * 10, 9);
        sources.push_back(source);
    }
    EndOfPlayback_SourcesStopped(sources);
    EXPECT_EQ(m.stopped.data(), stopped);
    EndOfPlayback_Process();
    EXPECT_EQ(EndOfPlaybackEnds(Events()).size(), 100u);
    EXPECT_EQ(records.count(m.ready.data()), 1u);
    EXPECT_EQ(records.count(m.posting.data()), 1u);
}

}  // namespace
