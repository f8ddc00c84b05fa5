// End-of-playback records: stops by script and by the device are matched with
// the instances started on each source, at most one stop per instance, and
// reported in the order the sources stopped, once per processing.
#include "engine/audio/end_of_playback.h"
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

}  // namespace
