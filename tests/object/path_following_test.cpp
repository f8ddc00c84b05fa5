// Path following: starting a path, the per-frame step of the motion pass with
// each end action, the Path End event, and scales a script can make unusable.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/object.h"
#include "engine/object/path.h"
#include "engine/object/path_following.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

// Gives every test one object with a Path End handler, which is what puts those events into the
// log that PathEnds counts.
class PathFollowTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        Path_RegisterBuiltins();
        m_object = AddObject();
        Handle(m_object, EVENT_OTHER, EVENT_OTHER_END_OF_PATH);
        FinishObjects();
    }
    void TearDown() override {
        Function_FreeTable();
        InstanceTest::TearDown();
    }

    // An open straight path through the points, all with the given speed factor.
    int32_t Line(std::initializer_list<std::pair<float, float>> points, float factor = 100) {
        const int32_t index = Path_Add();
        CPath* path = Path_Get(index);
        // A closed path would also run from the last point back to the first, and the lengths the
        // tests reckon with would no longer hold.
        path->SetClosed(false);
        for (const auto& [x, y] : points) path->AddPoint(x, y, factor);
        return index;
    }

    // Path End events run for this instance.
    size_t PathEnds(const CInstance* instance) const {
        // Matched by instance id, because the cases of one test share m_object and the instances
        // of earlier cases are still there while later ones run.
        size_t count = 0;
        for (const LoggedEvent& e : LoggedOfType(EVENT_OTHER))
            count += e.id == instance->m_id && e.subtype == EVENT_OTHER_END_OF_PATH ? 1 : 0;
        return count;
    }

    CObject* m_object = nullptr;
};

TEST_F(PathFollowTest, StartRefusesEmptyPathsAndPlacesAbsolutePaths) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> points;
        float speed;
        bool relative;
        int32_t pathIndex;  // -2: the path made
        float x, y, position;
    };
    // Paths without length are refused: the index becomes -1 and the instance stays at (10, 10). A
    // negative speed starts at position 1, the last point, here (200, 100). A relative start keeps
    // the instance's own place.
    const Case cases[] = {
        {"one point", {{5, 5}}, 4, false, -1, 10, 10, 0},
        {"coinciding points", {{5, 5}, {5, 5}}, 4, false, -1, 10, 10, 0},
        {"absolute forwards", {{100, 100}, {200, 100}}, 4, false, -2, 100, 100, 0},
        {"absolute backwards", {{100, 100}, {200, 100}}, -4, false, -2, 200, 100, 1},
        {"relative", {{100, 100}, {200, 100}}, 4, true, -2, 10, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t path = Path_Add();
        Path_Get(path)->SetClosed(false);
        for (const auto& [x, y] : c.points) Path_Get(path)->AddPoint(x, y, 100);
        CInstance* instance = Create(m_object, 10, 10);
        // The arguments after the speed are scale, orientation, relative and end action.
        Path_StartPath(instance, path, c.speed, 1, 0, c.relative, 0);
        const CPathAndTimeline* state = instance->m_pPathAndTimeline;
        EXPECT_EQ(state->pathIndex, c.pathIndex == -2 ? path : -1);
        EXPECT_EQ(instance->m_x, c.x);
        EXPECT_EQ(instance->m_y, c.y);
        EXPECT_EQ(state->pathPosition, c.position);
    }
    CInstance* instance = Create(m_object, 10, 10);
    Path_StartPath(instance, Line({{0, 0}, {10, 0}}), 4, -1, 0, false, 0);
    EXPECT_EQ(instance->m_pPathAndTimeline->pathIndex, -1) << "a negative scale stops";
}

TEST_F(PathFollowTest, RelativeStepMovesAlongThePathAndZeroesTheSpeeds) {
    struct Case {
        const char* name;
        float scale, factor;
        float x, position;
    };
    // A step advances the position by speed * factor / 100 / (length * scale). Scale 1 gives 5 /
    // 100 = 0.05, and x is 10 + 5 = 15. Scale 2 gives 5 / 200 = 0.025, but the offset of 2.5 is
    // doubled, so x is again 15. Factor 50 halves the speed to 2.5 pixels: 0.025 and x 12.5.
    const Case cases[] = {
        {"scale 1", 1, 100, 15, 0.05f},
        {"scale 2", 2, 100, 15, 0.025f},
        {"speed factor 50", 1, 50, 12.5f, 0.025f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* instance = Create(m_object, 10, 10);
        Path_StartPath(instance, Line({{100, 100}, {200, 100}}, c.factor), 5, 1, 0, true, 0);
        // Written after the start, as a script changes the scale of a path that is already
        // running.
        instance->m_pPathAndTimeline->pathScale = c.scale;
        FramePass_Motion();
        EXPECT_FLOAT_EQ(instance->m_x, c.x);
        EXPECT_EQ(instance->m_y, 10);
        EXPECT_FLOAT_EQ(instance->m_pPathAndTimeline->pathPosition, c.position);
        // The step places the instance directly, so no speed may be left behind that would move it
        // once more.
        EXPECT_EQ(instance->m_hspeed, 0);
        EXPECT_EQ(instance->m_vspeed, 0);
        EXPECT_EQ(instance->m_speed, 0);
        EXPECT_EQ(instance->m_direction, 0);
    }
}

TEST_F(PathFollowTest, EndActionsAtTheEndOfThePath) {
    // A 100-pixel path run at 60 pixels per frame: the end is passed in frame 2.
    struct Case {
        const char* name;
        int32_t action;
        int32_t pathIndexAfter;  // -2: still the path
        float position, speed, x, y;
        size_t pathEnds;  // after three frames
    };
    // Frame 1 reaches 0.6 and frame 2 would reach 1.2. Stop holds position 1 and clears the index
    // but not the speed. Restart goes back to 0, so frame 3 ends at 0.6. Continue moves the origin
    // to the end first, giving x 100 + 60 = 160. Reverse turns the speed to -60 and comes back
    // from 1 to 0.4. A number without a meaning acts as stop.
    const Case cases[] = {
        {"stop", 0, -1, 1, 60, 100, 0, 1},
        // The position beyond the end is not carried over.
        {"restart", 1, -2, 0.6f, 60, 60, 0, 1},
        {"continue", 2, -2, 0.6f, 60, 160, 0, 1},
        {"reverse", 3, -2, 0.4f, -60, 40, 0, 1},
        {"unknown action", 7, -1, 1, 60, 100, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t path = Line({{0, 0}, {100, 0}});
        CInstance* instance = Create(m_object, 0, 0);
        Path_StartPath(instance, path, 60, 1, 0, false, c.action);
        FramePass_Motion();
        // The first frame ends at 0.6, short of the end, so nothing may fire yet.
        EXPECT_EQ(PathEnds(instance), 0u);
        FramePass_Motion();
        EXPECT_EQ(PathEnds(instance), 1u) << "the frame that meets the end fires Path End";
        FramePass_Motion();
        const CPathAndTimeline* state = instance->m_pPathAndTimeline;
        EXPECT_EQ(state->pathIndex, c.pathIndexAfter == -2 ? path : -1);
        // Compared with a tolerance, as 0.6 and 0.4 have no exact float value; the speed is only
        // negated or kept and is compared exactly.
        EXPECT_NEAR(state->pathPosition, c.position, 1e-5);
        EXPECT_EQ(state->pathSpeed, c.speed);
        EXPECT_NEAR(instance->m_x, c.x, 1e-3);
        EXPECT_NEAR(instance->m_y, c.y, 1e-3);
        // Still one event: neither a stopped path nor one on its way again fires in the third
        // frame.
        EXPECT_EQ(PathEnds(instance), c.pathEnds);
    }
}

TEST_F(PathFollowTest, ReverseKeepsTheEndPositionForThatFrame) {
    CInstance* instance = Create(m_object, 0, 0);
    Path_StartPath(instance, Line({{0, 0}, {100, 0}}), 100, 1, 0, false, 3);
    // A speed of 100 on 100 pixels lands exactly on position 1, which already counts as meeting
    // the end; the step then answers true. The next step would be the first to move back.
    EXPECT_TRUE(Path_StepPath(instance));
    EXPECT_EQ(instance->m_pPathAndTimeline->pathPosition, 1);
    EXPECT_EQ(instance->m_pPathAndTimeline->pathSpeed, -100);
    EXPECT_EQ(instance->m_x, 100);
}

TEST_F(PathFollowTest, ContinueWithOrientationMovesTheOriginUpwardsEachLap) {
    CInstance* instance = Create(m_object, 0, 0);
    // Turned by 90 degrees, the path from (0, 0) to (100, 0) leads to (0, -100), since y grows
    // downwards. Each step covers the whole path.
    Path_StartPath(instance, Line({{0, 0}, {100, 0}}), 100, 1, 90, true, 2);
    for (int lap = 1; lap <= 3; ++lap) {
        EXPECT_TRUE(Path_StepPath(instance));
        // The origin moves by the path's full extent per lap: -100, -200, -300. The position
        // starts over at the same time, so the instance stands on the new origin and both y values
        // agree.
        EXPECT_NEAR(instance->m_pPathAndTimeline->pathStartY, -100.0f * lap, 1e-3);
        EXPECT_NEAR(instance->m_y, -100.0f * lap, 1e-3);
        EXPECT_NEAR(instance->m_x, 0, 1e-3);
    }
}

TEST_F(PathFollowTest, ZeroSpeedFactorAtTheStartFiresPathEndEveryFrame) {
    CInstance* instance = Create(m_object, 0, 0);
    // With factor 0 the advance is 5 * 0 = 0 and the position stays at 0. A step that ends there
    // counts as meeting an end, so three frames give three events although nothing moves.
    Path_StartPath(instance, Line({{0, 0}, {100, 0}}, 0), 5, 1, 0, false, 1);
    for (int frame = 0; frame < 3; ++frame) FramePass_Motion();
    EXPECT_EQ(PathEnds(instance), 3u);
    EXPECT_EQ(instance->m_x, 0);
}

TEST_F(PathFollowTest, AnInstanceMadeAfterThePassStampFiresNoPathEnd) {
    CInstance* instance = Create(m_object, 0, 0);
    // At 50 pixels per frame the 10-pixel path ends in the very first frame, so without the stamp
    // an event would be due.
    Path_StartPath(instance, Line({{0, 0}, {10, 0}}), 50, 1, 0, false, 1);
    // The highest value of the field's own type is later than any stamp the pass can take.
    instance->m_updateStamp = std::numeric_limits<decltype(instance->m_updateStamp)>::max();
    FramePass_Motion();
    EXPECT_EQ(PathEnds(instance), 0u);
}

TEST_F(PathFollowTest, UnusableScalesAndSpeedsNeverReachThePosition) {
    // A script can set path_scale to 0 or an infinity: no division by zero,
    // and no infinity or NaN ends up in the instance's place.
    struct Case {
        const char* name;
        float scale, speed;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // 3e38 still fits a float, whose largest value is about 3.4e38, but times the points' factor
    // of 100 it overflows to infinity. With 1e30 the advance stays finite at 1e28, far beyond the
    // end, so restart applies in each frame.
    const Case cases[] = {
        {"scale 0", 0, 5},
        {"scale infinite", inf, 5},
        {"scale NaN", NAN, 5},
        {"speed infinite", 1, inf},
        {"speed overflowing the advance", 1, 3e38f},
        {"huge speed: every frame restarts at the origin", 1, 1e30f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* instance = Create(m_object, 10, 10);
        // Started with usable values, which are then overwritten in place: this way the bad ones
        // reach the step itself and not the checks made at the start.
        Path_StartPath(instance, Line({{0, 0}, {100, 0}}), 5, 1, 0, true, 1);
        instance->m_pPathAndTimeline->pathScale = c.scale;
        instance->m_pPathAndTimeline->pathSpeed = c.speed;
        for (int frame = 0; frame < 3; ++frame) FramePass_Motion();
        EXPECT_TRUE(std::isfinite(instance->m_x));
        EXPECT_TRUE(std::isfinite(instance->m_y));
        EXPECT_TRUE(std::isfinite(instance->m_pPathAndTimeline->pathPosition));
        // The path is relative, so its origin is x 10: the instance has either not moved or been
        // put back there.
        EXPECT_EQ(instance->m_x, 10);
    }
}

TEST_F(PathFollowTest, DeletedPathStopsTheStepSilently) {
    CInstance* instance = Create(m_object, 0, 0);
    const int32_t path = Line({{0, 0}, {100, 0}});
    Path_StartPath(instance, path, 5, 1, 0, false, 0);
    // Deleted after the start, so the step has to look the path up again and cope with finding
    // none. It answers false, since no end was met.
    Path_Delete(path);
    EXPECT_FALSE(Path_StepPath(instance));
    EXPECT_EQ(instance->m_x, 0);
}

TEST_F(PathFollowTest, PathStartAndPathEndBuiltins) {
    CInstance* instance = Create(m_object, 0, 0);
    const int32_t path = Line({{100, 100}, {200, 100}});
    // The built-in takes path, speed, end action and absolute; the last is the opposite of the
    // relative argument of Path_StartPath.
    CallBuiltinByName("path_start", {path, -4, 0, true}, instance, instance);
    EXPECT_EQ(instance->m_x, 200);
    EXPECT_EQ(instance->m_pPathAndTimeline->pathPosition, 1);
    EXPECT_EQ(instance->m_pPathAndTimeline->pathScale, 1);
    FramePass_Motion();
    EXPECT_EQ(instance->m_x, 196) << "runs backwards";
    CallBuiltinByName("path_end", {}, instance, instance);
    EXPECT_EQ(instance->m_pPathAndTimeline->pathIndex, -1);
    // Ending the path leaves the instance where the last step put it.
    EXPECT_EQ(instance->m_x, 196);
}

}  // namespace
