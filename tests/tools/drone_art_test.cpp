// The companion drone: its lens looks to the front, the left or the right,
// and a turn moves it step by step from where one pose holds it to where the
// next one does, so that the companion's turns run without a jump.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/drone_art.h"

namespace {
namespace drone_art_test {

// The mean column of the lens's glow in a frame, or -1.
double GlowColumn(const content::Picture& p) { return committed_content::ColumnOf(p, 0x60E8FFFF); }

TEST(DroneArtTest, TurnsMoveTheLensFromOnePoseToTheNext) {
    // The companion's turns: from the front out to a side and back.
    struct Turn {
        int32_t from, turn, to;
    };
    const auto& rows = committed_content::SpriteRows();
    for (const Turn& t :
         {Turn{1396, 1009, 470}, Turn{470, 1192, 1396}, Turn{1396, 899, 1438}, Turn{1438, 1490, 1396}}) {
        SCOPED_TRACE(t.turn);
        const content::SpriteRow& turn = rows.at(t.turn);
        const double start = GlowColumn(committed_content::Frame(t.from, 0));
        const double end = GlowColumn(committed_content::Frame(t.to, 0));
        EXPECT_EQ(GlowColumn(committed_content::Frame(t.turn, 0)), start);
        EXPECT_EQ(GlowColumn(committed_content::Frame(t.turn, turn.frames - 1)), end);
        double last = start;
        for (int32_t f = 1; f < turn.frames; ++f) {
            const double now = GlowColumn(committed_content::Frame(t.turn, f));
            EXPECT_TRUE(end > start ? now >= last : now <= last) << "frame " << f;
            last = now;
        }
    }
    EXPECT_LT(GlowColumn(committed_content::Frame(470, 0)), GlowColumn(committed_content::Frame(1396, 0)));
    EXPECT_GT(GlowColumn(committed_content::Frame(1438, 0)), GlowColumn(committed_content::Frame(1396, 0)));
    for (int32_t index : {1396, 1009, 470, 1192, 899, 1438, 1490})
        committed_content::ExpectPlacement(rows.at(index), 16, 16, 8, 8);
}

TEST(DroneArtTest, KindsOutsideTheFormAreNotDrones) {
    for (const char* kind :
         {"drone:", "drone:up", "drone:front-front", "drone:left-", "drone:left-right-front", "drones:left"}) {
        EXPECT_FALSE(content::Art_IsDroneKind(kind)) << kind;
        content::Picture untouched;
        EXPECT_FALSE(content::Art_DroneFrame(kind, 16, 16, 0, 4, &untouched)) << kind;
        EXPECT_EQ(untouched.width, 0);
    }
    EXPECT_TRUE(content::Art_IsDroneKind("drone:left-right"));
}

}  // namespace drone_art_test
}  // namespace
