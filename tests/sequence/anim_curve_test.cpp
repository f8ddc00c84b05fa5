// Animation curves: the sample cache of each channel type, evaluation at and
// between points and outside the range, lazy rebuilding through change
// stamps, the struct properties with their checks, and the collector keeping
// the curves of the table with their channels and points.
#include <cmath>
#include <functional>

#include "engine/core/console.h"
#include "engine/value/gc.h"
#include "tests/sequence/curve_fixture.h"

namespace {

using AnimCurveTest = CurveTest;

// Builds curves, channels and points in memory and checks what evaluation, the properties, the
// curve table and the collector make of them. AnimCurveChannel_Evaluate brings the channel's
// samples up to date and then answers from them, so the tests set up points, read, and only then
// look at the cache. Changes reach the cache through change stamps: a write through Set is
// noticed, a bare field assignment is not. AnimCurve_New puts its curve into a shared table, so
// the expected slots and counts need a table that starts empty.
TEST_F(AnimCurveTest, EvaluationFollowsTheChannelType) {
    struct Probe {
        float x, expected;
    };
    struct Case {
        const char* name;
        int32_t type;
        std::vector<P> points;
        std::vector<Probe> probes;
        // Largest distance allowed from the expected value: 0 where the result must be exact, 1e-3
        // for the catmull-rom row whose values reach 100.
        float tolerance;
    };
    // The linear rows show two rules. An x outside 0..1 answers like the nearer end: -3 gives 0
    // and 7 gives 10. An x inside 0..1 but beyond the samples follows the slope of the nearest
    // pair: (4 - 2) / (0.4 - 0.2) = 10, so x = 1 gives 4 + 0.6 * 10 = 10 and x = 0 gives 2 - 0.2 *
    // 10 = 0.
    const Case cases[] = {
        {"linear two points", ANIMCURVE_LINEAR, {{0, 0}, {1, 10}},
         {{0, 0}, {0.5f, 5}, {1, 10}, {0.25f, 2.5f}, {-3, 0}, {7, 10}}, 1e-6f},
        {"linear repeated x takes the later sample", ANIMCURVE_LINEAR, {{0, 0}, {0.5f, 1}, {0.5f, 3}, {1, 3}},
         {{0.5f, 3}, {0.25f, 0.5f}, {0.75f, 3}}, 1e-6f},
        {"linear extrapolates beyond the last and before the first sample", ANIMCURVE_LINEAR,
         {{0.2f, 2}, {0.4f, 4}}, {{1, 10}, {0, 0}, {0.3f, 3}}, 1e-5f},
        {"unknown type builds as linear", 7, {{0, 4}, {1, 8}}, {{0.5f, 6}}, 1e-6f},
        {"linear one point gives its value", ANIMCURVE_LINEAR, {{0.3f, 7}}, {{0, 7}, {1, 7}}, 0},
        {"no points give 0", ANIMCURVE_LINEAR, {}, {{0.5f, 0}}, 0},
        {"bezier without handles is the straight line", ANIMCURVE_BEZIER, {{0, 0}, {1, 1}},
         {{0, 0}, {0.3f, 0.3f}, {0.5f, 0.5f}, {1, 1}, {2, 1}}, 1e-5f},
        {"bezier ease in and out", ANIMCURVE_BEZIER, {{0, 0, 0, 0, 0.5f, 0}, {1, 1, -0.5f, 0, 0, 0}},
         {{0, 0}, {0.5f, 0.5f}, {1, 1}}, 1e-5f},
        {"catmull-rom two points", ANIMCURVE_CATMULL_ROM, {{0, 0}, {1, 1}}, {{0, 0}, {0.5f, 0.5f}, {1, 1}}, 1e-5f},
        {"catmull-rom passes through its points", ANIMCURVE_CATMULL_ROM, {{0, 0}, {0.5f, 100}, {1, 0}},
         {{0, 0}, {0.5f, 100}, {1, 0}, {-1, 0}}, 1e-3f},
        {"catmull-rom fewer than two points gives 0", ANIMCURVE_CATMULL_ROM, {{0.5f, 3}}, {{0.5f, 0}}, 0},
        {"bezier fewer than two points gives 0", ANIMCURVE_BEZIER, {{0.5f, 3}}, {{0.5f, 0}}, 0},
    };
    // The text is not compared here; ShortSplinesReportOnEveryRead does that.
    ConsoleCapture debug{DebugConsole};  // the short splines' messages
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAnimCurveChannel* channel = Channel(c.type, c.points);
        for (const Probe& p : c.probes) {
            EXPECT_NEAR(AnimCurveChannel_Evaluate(channel, p.x), p.expected, c.tolerance) << "at " << p.x;
        }
    }
}

// The sample counts hold for the fixture's default of 16 iterations. They count segments, one
// fewer than the points, so three points give two segments.
TEST_F(AnimCurveTest, SplinesBendBetweenThePointsAndKeepTheirSampleCounts) {
    CAnimCurveChannel* peak = Channel(ANIMCURVE_CATMULL_ROM, {{0, 0}, {0.5f, 1}, {1, 0}});
    // The cache is built lazily, so its size says nothing before a refresh or a read.
    AnimCurveChannel_RefreshCache(peak);
    EXPECT_EQ(peak->cache.size(), 33u);  // 2 segments x 16 + the last point
    // Above the chord, symmetric, and x never runs backwards.
    const float quarter = AnimCurveChannel_Evaluate(peak, 0.25f);
    // The straight line from (0, 0) to (0.5, 1) passes 0.5 at x = 0.25, so a larger value shows a
    // real bend, and one below 1 shows that the curve does not overshoot its peak.
    EXPECT_GT(quarter, 0.5f);
    EXPECT_LT(quarter, 1.0f);
    EXPECT_NEAR(AnimCurveChannel_Evaluate(peak, 0.75f), quarter, 1e-4f);
    // Equal x is allowed, as repeated points produce it. A step backwards would put one x between
    // two different pairs of samples, with two possible answers.
    for (size_t i = 1; i < peak->cache.size(); ++i) EXPECT_GE(peak->cache[i].x, peak->cache[i - 1].x) << i;

    CAnimCurveChannel* ease = Channel(ANIMCURVE_BEZIER, {{0, 0, 0, 0, 0.5f, 0}, {0.5f, 0.5f}, {1, 1, -0.5f, 0}});
    AnimCurveChannel_RefreshCache(ease);
    EXPECT_EQ(ease->cache.size(), 65u);  // 2 segments x 32 + the last point
    // Handles are offsets from their point, so the inner control points are (0.5, 0) and (0.5, 1).
    // At t = 0.2 that gives x = 0.248 and y = 0.104, well below the straight line; the second half
    // mirrors the first.
    CAnimCurveChannel* slow = Channel(ANIMCURVE_BEZIER, {{0, 0, 0, 0, 0.5f, 0}, {1, 1, -0.5f, 0, 0, 0}});
    EXPECT_LT(AnimCurveChannel_Evaluate(slow, 0.25f), 0.25f);
    EXPECT_GT(AnimCurveChannel_Evaluate(slow, 0.75f), 0.75f);

    // Large values are normalised for the knots and come back unscaled.
    CAnimCurveChannel* tall = Channel(ANIMCURVE_CATMULL_ROM, {{0, -500}, {0.5f, 1500}, {1, -500}});
    // The values span 2000, so scaling them down and back costs some float precision, which the
    // tolerance of 0.01 allows for.
    EXPECT_NEAR(AnimCurveChannel_Evaluate(tall, 0.5f), 1500, 0.01f);
    EXPECT_NEAR(AnimCurveChannel_Evaluate(tall, 0), -500, 0.01f);

    // No iterations: only the last point.
    CAnimCurveChannel* none = Channel(ANIMCURVE_CATMULL_ROM, {{0, 0}, {1, 4}}, 0);
    AnimCurveChannel_RefreshCache(none);
    ASSERT_EQ(none->cache.size(), 1u);
    // The only sample sits at x = 1 and answers for x = 0 too: 4, not the 0 of the first point.
    EXPECT_EQ(AnimCurveChannel_Evaluate(none, 0), 4);
}

// 1 << 30 iterations over two segments would make 2^31 samples, one more than an int32_t can hold,
// so the count has to be cut before anything is multiplied or allocated from it.
TEST_F(AnimCurveTest, HugeIterationCountsAreCutToABoundedCache) {
    for (int32_t type : {ANIMCURVE_BEZIER, ANIMCURVE_CATMULL_ROM}) {
        SCOPED_TRACE(type);
        // The points lie on y = x, so the expected 0.3 does not depend on how many samples survive
        // the cut.
        CAnimCurveChannel* channel = Channel(type, {{0, 0}, {0.5f, 0.5f}, {1, 1}}, 1 << 30);
        EXPECT_NEAR(AnimCurveChannel_Evaluate(channel, 0.3f), 0.3f, 1e-4f);
        EXPECT_LE(channel->cache.size(), size_t(1 << 20) + 1);
        // The lower bound keeps the cut from going too far: more than half of the allowed samples
        // must still be used.
        EXPECT_GT(channel->cache.size(), size_t(1 << 19));
    }
}

// An unchanged short spline must not fall silent after its first read: two reads of the same
// bezier channel give two lines, followed by the line of the catmull-rom channel. One point and no
// points are both too few.
TEST_F(AnimCurveTest, ShortSplinesReportOnEveryRead) {
    ConsoleCapture debug{DebugConsole};
    CAnimCurveChannel* bezier = Channel(ANIMCURVE_BEZIER, {{0, 1}});
    CAnimCurveChannel* catmull = Channel(ANIMCURVE_CATMULL_ROM, {});
    AnimCurveChannel_Evaluate(bezier, 0);
    AnimCurveChannel_Evaluate(bezier, 0);
    AnimCurveChannel_Evaluate(catmull, 0);
    EXPECT_EQ(debug.Text(),
              "Cannot evaluate bezier animation curve, a minimum of 2 points is required\n"
              "Cannot evaluate bezier animation curve, a minimum of 2 points is required\n"
              "Cannot evaluate catmull-rom animation curve, a minimum of 2 points is required\n");
}

// Each step reads first, so that a cache exists, then changes one thing and reads again. The order
// matters: the value 99 written midway without a stamp stays hidden until the iterations setter
// empties the cache at the end.
TEST_F(AnimCurveTest, CacheIsRebuiltOnlyAfterAChange) {
    CAnimCurveChannel* channel = Channel(ANIMCURVE_LINEAR, {{0, 0}, {1, 10}});
    CCurvePoint* last = channel->points[1];
    EXPECT_EQ(AnimCurveChannel_Evaluate(channel, 0.5f), 5);
    // A change through the property, straight after the read that built the cache.
    Set(last, "value", 20.0);
    EXPECT_EQ(AnimCurveChannel_Evaluate(channel, 0.5f), 10);
    Set(last, "posx", 0.5);
    // The last point has moved onto the probed x, so its own value 20 comes back instead of the
    // midpoint 10.
    EXPECT_EQ(AnimCurveChannel_Evaluate(channel, 0.5f), 20);
    // A field written without a change stamp is not seen: the cache stays.
    last->value = 99;
    EXPECT_EQ(AnimCurveChannel_Evaluate(channel, 0.5f), 20);
    // The name changes no sample; type and iterations empty the cache.
    const std::vector<CurveSample> before = channel->cache;
    Set(channel, "name", "x");
    AnimCurveChannel_RefreshCache(channel);
    EXPECT_EQ(channel->cache.size(), before.size());
    // Sample 1 is the moved point. Its field already holds 99, so a sample of 20 proves that
    // writing the name caused no rebuild.
    EXPECT_EQ(channel->cache[1].y, 20);
    Set(channel, "iterations", 4.0);
    // The setter empties the cache at once, without waiting for the next read.
    EXPECT_TRUE(channel->cache.empty());
    EXPECT_EQ(AnimCurveChannel_Evaluate(channel, 0.5f), 99);
}

TEST_F(AnimCurveTest, StampsReportChangesOfPartsToTheirHolders) {
    auto* plain = new CCurvePoint();
    // The comparison is strict: an object has not changed since its own stamp, but it has changed
    // since the number before it.
    const int32_t made = plain->m_changeStamp;
    EXPECT_FALSE(plain->HasChangedSince(made));
    EXPECT_TRUE(plain->HasChangedSince(made - 1));
    plain->MarkChanged();
    EXPECT_TRUE(plain->HasChangedSince(made));
    EXPECT_TRUE(plain->HasChangedSince(made - 1));

    CAnimCurve* curve = AnimCurve_New();
    CAnimCurveChannel* channel = Channel(ANIMCURVE_LINEAR, {{0, 0}, {1, 1}});
    curve->AddChannel(channel);
    // MarkChanged returns a number above the stamp the curve receives, so one less still counts as
    // unchanged. The call comes after AddChannel so that the stamps of the channel and its points
    // are not newer than seen.
    const int32_t seen = curve->MarkChanged() - 1;
    EXPECT_FALSE(curve->HasChangedSince(seen));
    Set(channel->points[0], "value", 0.5);
    // The curve learns of the point through its channel, whose cache is rebuilt.
    EXPECT_TRUE(curve->HasChangedSince(seen));
    // Nothing has been evaluated in this test, so these two samples come from asking the curve
    // whether it changed.
    EXPECT_EQ(channel->cache.size(), 2u);
    EXPECT_EQ(channel->cache[0].y, 0.5f);
}

// What a setter writes is read from the field, and the other way round. The conversions differ: a
// name takes a number as text, type drops the fraction, and a point's value narrows to float.
TEST_F(AnimCurveTest, PropertiesReadAndWriteTheFields) {
    CAnimCurve* curve = AnimCurve_New();
    // A curve that was never given a name reads as empty text, not as null.
    EXPECT_STREQ(RValue_GetStringOrNull(Get(curve, "name").raw()), "");
    Set(curve, "name", 12.0);  // any value, as text
    EXPECT_STREQ(RValue_GetStringOrNull(Get(curve, "name").raw()), "12");
    CAnimCurveChannel* a = Channel(ANIMCURVE_LINEAR, {{0, 1}, {1, 2}});
    CAnimCurveChannel* b = Channel(ANIMCURVE_BEZIER, {});
    Set(curve, "channels", ArrayOf({Object(a), Object(b)}));
    ASSERT_EQ(curve->channels.size(), 2u);
    const CValue channels = Get(curve, "channels");
    ASSERT_EQ(RValue_Kind(channels.raw()), VALUE_ARRAY);
    ASSERT_EQ(channels.raw()->arr->m_length, 2);
    EXPECT_EQ(channels.raw()->arr->m_elements[1].obj, b);
    // With an index the getter gives the entry itself, without one an array of all entries.
    EXPECT_EQ(Get(curve, "channels", 0).raw()->obj, a);
    EXPECT_EQ(Get(b, "type").raw()->real, ANIMCURVE_BEZIER);
    EXPECT_EQ(Get(b, "iterations").raw()->real, 16);
    Set(b, "type", 1.9);  // truncated
    EXPECT_EQ(b->type, 1);
    const CValue points = Get(a, "points");
    ASSERT_EQ(points.raw()->arr->m_length, 2);
    CCurvePoint* second = a->points[1];
    EXPECT_EQ(Get(a, "points", 1).raw()->obj, second);
    EXPECT_EQ(Get(second, "posx").raw()->real, 1);
    EXPECT_EQ(Get(second, "value").raw()->real, 2);
    Set(second, "value", 0.1);
    EXPECT_EQ(second->value, 0.1f);  // stored as a 32-bit float
    Set(a, "points", ArrayOf({Object(second)}));
    EXPECT_EQ(a->points.size(), 1u);
    // The remaining point is the former second one at x = 1. As the only sample it also answers
    // for x = 0.
    EXPECT_EQ(AnimCurveChannel_Evaluate(a, 0), 0.1f);
}

// An array has to be checked whole before any of it is stored: in the row with a number among the
// channels, entry 0 is valid, and still the old list must be there afterwards.
TEST_F(AnimCurveTest, PropertyChecksReportAndChangeNothing) {
    CAnimCurve* curve = AnimCurve_New();
    CAnimCurveChannel* channel = Channel(ANIMCURVE_LINEAR, {{0, 1}});
    curve->AddChannel(channel);
    CCurvePoint* point = channel->points[0];
    struct Case {
        const char* name;
        // Runs in the loop below, inside ReportOf, which gives back the reported text, or empty
        // text when nothing was reported.
        std::function<void()> action;
        const char* message;
    };
    // The last argument of Get and Set is an array index. The lists hold one entry each, so index
    // 1 is already the first one out of range.
    const Case cases[] = {
        {"index on a plain getter", [&] { Get(curve, "name", 0); }, "trying to index a property which is not an array"},
        {"index on a plain setter", [&] { Set(point, "posx", 1.0, 0); },
         "trying to index a property which is not an array"},
        {"channel entry out of range", [&] { Get(curve, "channels", 3); },
         "Trying to access entry 3 in an array with 1 elements"},
        {"point entry out of range", [&] { Get(channel, "points", 1); },
         "Trying to access entry 1 in an array with 1 elements"},
        {"one channel element", [&] { Set(curve, "channels", Object(channel), 0); },
         "Can't currently set an individual element of the channels property"},
        {"one point element", [&] { Set(channel, "points", Object(point), 0); },
         "Can't currently set an individual element of the points property"},
        {"a number among the channels", [&] { Set(curve, "channels", ArrayOf({Object(channel), CValue(3.0)})); },
         "Entry 1 in array passed to channels property is not an animation curve channel"},
        {"a channel among the points", [&] { Set(channel, "points", ArrayOf({Object(channel)})); },
         "Entry 0 in array passed to points property is not a point"},
    };
    // The rows share one curve, channel and point, so the state is compared after each row; a
    // change let through would otherwise disturb the rows behind it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportOf(c.action), c.message);
        ASSERT_EQ(curve->channels.size(), 1u);
        EXPECT_EQ(curve->channels[0], channel);
        ASSERT_EQ(channel->points.size(), 1u);
        EXPECT_EQ(channel->points[0], point);
        EXPECT_EQ(point->posx, 0);
    }
    // A value that is not an array is ignored without a report.
    EXPECT_EQ(ReportOf([&] { Set(curve, "channels", 5.0); }), "");
    EXPECT_EQ(curve->channels.size(), 1u);
    // Writing an empty array empties the list.
    Set(curve, "channels", ArrayOf({}));
    EXPECT_TRUE(curve->channels.empty());
}

TEST_F(AnimCurveTest, TableNamesCurvesBySlot) {
    CAnimCurve* a = AnimCurve_New();
    CAnimCurve* b = AnimCurve_New();
    CAnimCurve* c = AnimCurve_New();
    EXPECT_EQ(a->index, 0);
    EXPECT_EQ(c->index, 2);
    // The capacity goes 1, 2, 4: the third curve does not fit into two slots.
    EXPECT_EQ(AnimCurve_Capacity(), 4);  // doubled from 1
    b->name = "";
    c->name = "move";
    EXPECT_EQ(AnimCurve_FindByName(""), 1);  // never the unnamed curve 0
    EXPECT_EQ(AnimCurve_FindByName("move"), 2);
    EXPECT_EQ(AnimCurve_FindByName("Move"), -1);
    // Slot 0 reads as empty text although the search for empty text passed it over, while an index
    // outside the table gives null. The std::string makes this compare text and not pointers.
    EXPECT_EQ(AnimCurve_GetName(0), std::string(""));
    EXPECT_EQ(AnimCurve_GetName(9), nullptr);
    AnimCurve_Destroy(b);
    EXPECT_FALSE(AnimCurve_Exists(1));
    EXPECT_FALSE(AnimCurve_Contains(b));
    // Counts the filled slots, not the highest index: the curves in slots 0 and 2 remain.
    EXPECT_EQ(AnimCurve_Count(), 2);
    EXPECT_EQ(AnimCurve_New()->index, 1);  // the lowest empty slot
}

TEST_F(AnimCurveTest, CollectorKeepsTableCurvesWithTheirPartsAndFreesDestroyedOnes) {
    const bool threaded = GC_GetThreadedRelease();
    // Releasing on this thread lets the slots be checked right after a collection. The earlier
    // setting is put back at the end for the tests that follow.
    GC_SetThreadedRelease(false);
    GC_CreateRoots(0);
    CAnimCurve* curve = AnimCurve_New();
    CAnimCurveChannel* channel = Channel(ANIMCURVE_LINEAR, {{0, 0}, {1, 3}});
    curve->AddChannel(channel);
    CCurvePoint* point = channel->points[1];
    // The slot numbers are copied while the objects live. Once an object is freed its pointer is
    // only compared, not followed.
    const int32_t curveSlot = curve->m_slot, pointSlot = point->m_slot;
    // Nothing but this local variable refers to the point, and that does not keep it from being
    // collected.
    auto* loose = new CCurvePoint();
    const int32_t looseSlot = loose->m_slot;
    GC_CollectAll();
    GC_WaitForThread();
    EXPECT_EQ(GC_CheckInvariants(), "");
    EXPECT_EQ(GC_SlotObject(curveSlot), curve);
    EXPECT_EQ(GC_SlotObject(pointSlot), point);
    EXPECT_NE(GC_SlotObject(looseSlot), loose);
    // Reading through the channel shows that it survived as well, as the link between the curve
    // and its points.
    EXPECT_EQ(AnimCurveChannel_Evaluate(channel, 1), 3);
    // Takes the curve out of the table, which was all that kept it, so the next collection frees
    // it together with its point.
    AnimCurve_Destroy(curve);
    GC_CollectAll();
    GC_WaitForThread();
    EXPECT_NE(GC_SlotObject(curveSlot), curve);
    EXPECT_NE(GC_SlotObject(pointSlot), point);
    GC_SetThreadedRelease(threaded);
}

}  // namespace
