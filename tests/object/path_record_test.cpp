// Paths: curve construction, position look-up, editing, the path table, the
// PATH loader and the path_* builtins.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/object/object_state.h"
#include "engine/object/path.h"
#include "tests/support/builtin_call.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/path_chunk.h"

namespace {

// Checks a path object from its points up to the global table, the script builtins and the file
// loader. The curve and edit tests build standalone CPath values, mostly through MakePath, and
// need no fixture. The table, builtin and loader tests share global state and run on PathTest,
// which registers the builtins before each test and resets objects and the function table after
// it; they count on starting with no paths, since they expect fixed slot numbers. The loader tests
// write a file in memory, find its PATH chunk and load it, either intact or with one 32-bit word
// changed.
class PathTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Path_RegisterBuiltins();
    }
    // Undoes SetUp in reverse order: the path side is reset and the function table freed before
    // the base fixture goes down.
    void TearDown() override {
        Object_ResetState();
        Function_FreeTable();
        ValueTest::TearDown();
    }
};

struct XY {
    float x, y;
};

// Gives every point speed 100, so the curve tests can expect exactly 100 at each curve point,
// including those made by interpolation.
CPath MakePath(int32_t kind, bool closed, int32_t precision, const std::vector<XY>& points) {
    CPath path;
    path.SetKind(kind);
    path.SetClosed(closed);
    path.SetPrecision(precision);
    for (const XY& p : points) path.AddPoint(p.x, p.y, 100);
    return path;
}

TEST(PathCurve, CurveAndLengthFollowKindClosedAndPrecision) {
    struct Case {
        const char* name;
        int32_t kind;
        bool closed;
        int32_t precision;
        std::vector<XY> points;
        std::vector<XY> curve;
        // A negative value means the length is not compared; the smooth cases use it where only
        // the curve points are worked out by hand.
        float length;
    };
    // A smooth arc runs between the midpoints of two neighbouring legs, with the shared point as
    // its control point. For (0,0), (100,0), (100,100) the ends are (50,0) and (100,50), so its
    // middle is x = 50/4 + 100/2 + 100/4 = 87.5 and y = 50/4 = 12.5. Precision 1 yields just that
    // middle, and an open path adds its own first and last point around it. With one point both
    // ends are the same point, hence two equal curve entries.
    const Case cases[] = {
        {"empty", 0, true, 4, {}, {}, 0.0f},
        {"straight closed", 0, true, 4, {{0, 0}, {100, 0}, {100, 100}},
         {{0, 0}, {100, 0}, {100, 100}, {0, 0}}, 200 + 141.42136f},
        {"straight open", 0, false, 4, {{0, 0}, {100, 0}, {100, 100}}, {{0, 0}, {100, 0}, {100, 100}}, 200},
        {"smooth open precision 1", 1, false, 1, {{0, 0}, {100, 0}, {100, 100}},
         {{0, 0}, {87.5f, 12.5f}, {100, 100}}, -1},
        {"smooth open two points", 1, false, 4, {{0, 0}, {10, 0}}, {{0, 0}, {10, 0}}, 10},
        {"smooth open one point", 1, false, 4, {{5, 5}}, {{5, 5}, {5, 5}}, 0},
        {"smooth closed precision 0 stays empty", 1, true, 0, {{0, 0}, {100, 0}, {100, 100}}, {}, 0},
        // Legs of 4 pixels or less are not subdivided further.
        {"smooth short legs", 1, false, 8, {{0, 0}, {4, 0}, {4, 4}}, {{0, 0}, {3.5f, 0.5f}, {4, 4}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPath path = MakePath(c.kind, c.closed, c.precision, c.points);
        ASSERT_EQ(path.Curve().size(), c.curve.size());
        for (size_t i = 0; i < c.curve.size(); ++i) {
            EXPECT_FLOAT_EQ(path.Curve()[i].x, c.curve[i].x) << i;
            EXPECT_FLOAT_EQ(path.Curve()[i].y, c.curve[i].y) << i;
            EXPECT_FLOAT_EQ(path.Curve()[i].speed, 100) << i;
        }
        if (c.length >= 0) {
            EXPECT_NEAR(path.GetLength(), c.length, 1e-3);
        }
        // The l of a curve point is the distance from the start, so the last one must equal the
        // whole length; position look-up depends on the two agreeing.
        if (!c.curve.empty()) {
            EXPECT_FLOAT_EQ(path.GetLength(), path.Curve().back().l);
        }
    }
}

TEST(PathCurve, SmoothClosedArcCountIsBoundedByPrecision) {
    // A closed smooth square: four arcs, each at most 2^precision - 1 points,
    // plus the first point once more.
    for (int32_t precision = 0; precision <= 8; ++precision) {
        const CPath path = MakePath(1, true, precision, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
        // Halving an arc p times gives 2^p - 1 points: precision 2 makes 3 per arc, so 4 * 3 + 1 =
        // 13 in total. At precision 0 there are no arc points, and then the closing point is left
        // out too, giving an empty curve rather than one of size 1.
        const size_t arcs = 4 * ((size_t(1) << precision) - 1);
        EXPECT_EQ(path.Curve().size(), arcs == 0 ? 0 : arcs + 1) << precision;
    }
}

TEST(PathCurve, PositionAlongThePath) {
    struct Case {
        const char* name;
        bool closed;
        float t;
        float x, y;
    };
    // The position t is a fraction of the length, not of the point count. The closed path is
    // 341.42 long, so 0.5 lies at 170.71: 100 on the first leg and 70.71 down the second. The open
    // path is 200 long, so 0.25 lies 50 along the first leg.
    const Case cases[] = {
        {"closed half way", true, 0.5f, 100, 70.71068f},
        {"open quarter", false, 0.25f, 50, 0},
        {"open start", false, 0.0f, 0, 0},
        {"open end", false, 1.0f, 100, 100},
        {"below 0 clamps", false, -3.0f, 0, 0},
        {"above 1 clamps", false, 7.0f, 100, 100},
        {"NaN answers the start", false, NAN, 0, 0},
        {"closed end returns to start", true, 1.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPath path = MakePath(0, c.closed, 4, {{0, 0}, {100, 0}, {100, 100}});
        const PathCurvePoint at = path.GetPosition(c.t);
        EXPECT_NEAR(at.x, c.x, 1e-3);
        EXPECT_NEAR(at.y, c.y, 1e-3);
    }
}

// Covers the cases where there is no segment to interpolate on: no points, one point, and points
// that all coincide. With speeds 50 and 150 a quarter of the way gives 50 + 0.25 * 100 = 75.
// Moving the second point onto the first makes the length 0, where dividing by it would give no
// usable position.
TEST(PathCurve, SpeedFactorIsInterpolatedAndEmptyPathAnswersDefaults) {
    CPath path;
    EXPECT_EQ(path.GetX(0.3f), 0);
    EXPECT_EQ(path.GetSpeed(0.3f), 100);
    path.SetClosed(false);
    path.AddPoint(0, 0, 50);
    EXPECT_EQ(path.GetSpeed(0.5f), 50) << "one point answers that point";
    path.AddPoint(100, 0, 150);
    EXPECT_FLOAT_EQ(path.GetSpeed(0.25f), 75);
    path.ChangePoint(1, 0, 0, 150);
    EXPECT_EQ(path.GetLength(), 0);
    EXPECT_EQ(path.GetSpeed(0.9f), 50) << "length 0 answers the first point";
}

TEST(PathEdit, OutOfRangeIndexesAreIgnored) {
    CPath path = MakePath(0, false, 4, {{0, 0}, {10, 0}});
    // Insertion accepts indexes 0 to the count inclusive, while change and delete stop at the
    // count minus one. With two points, 3 is therefore the first index refused for an insert, and
    // 2 the first refused for the others.
    path.InsertPoint(3, 9, 9, 100);
    path.InsertPoint(-1, 9, 9, 100);
    path.ChangePoint(2, 9, 9, 100);
    path.DeletePoint(2);
    path.DeletePoint(-1);
    EXPECT_EQ(path.GetNumber(), 2);
    path.InsertPoint(2, 20, 0, 100);  // at the count: appends
    EXPECT_EQ(path.GetNumber(), 3);
    EXPECT_EQ(path.GetLength(), 20);
    path.InsertPoint(0, -10, 0, 100);
    EXPECT_EQ(path.GetPoint(0).x, -10);
    EXPECT_EQ(path.GetLength(), 30);
    path.DeletePoint(0);
    EXPECT_EQ(path.GetLength(), 20);
    // Reading a point that does not exist gives speed 1, unlike the speed 100 that an empty path
    // answers for a position.
    const PathPoint& none = path.GetPoint(99);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.speed, 1);
}

TEST(PathEdit, SettersClampKindAndPrecision) {
    struct Case {
        int32_t kind, storedKind, precision, storedPrecision;
    };
    // An unknown kind falls back to 0 instead of moving to the nearest valid value, so 5 becomes 0
    // and not 1. Precision is clamped to 0..8.
    for (const Case& c : {Case{5, 0, 20, 8}, Case{1, 1, -3, 0}, Case{-1, 0, 3, 3}}) {
        CPath path;
        path.SetKind(c.kind);
        path.SetPrecision(c.precision);
        EXPECT_EQ(path.GetKind(), c.storedKind);
        EXPECT_EQ(path.GetPrecision(), c.storedPrecision);
    }
}

TEST(PathEdit, TransformsWorkAroundTheCentre) {
    struct Case {
        const char* name;
        void (*apply)(CPath&);
        std::vector<XY> after;
    };
    // The centre of the two points is (50,0). Rotating by 90 turns the offset (-50,0) into (0,50),
    // and rescaling x by 2 turns offsets of 50 into 100, giving -50 and 150. Both points have y =
    // 0, level with the centre, so flipping leaves them in place. Shift and reverse do not use the
    // centre.
    const Case cases[] = {
        {"rotate 90", [](CPath& p) { p.Rotate(90); }, {{50, 50}, {50, -50}}},
        {"rescale", [](CPath& p) { p.Rescale(2, 3); }, {{-50, 0}, {150, 0}}},
        {"mirror", [](CPath& p) { p.Mirror(); }, {{100, 0}, {0, 0}}},
        {"flip", [](CPath& p) { p.Flip(); }, {{0, 0}, {100, 0}}},
        {"shift", [](CPath& p) { p.Shift(5, -5); }, {{5, -5}, {105, -5}}},
        {"reverse", [](CPath& p) { p.Reverse(); }, {{100, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPath path = MakePath(0, false, 4, {{0, 0}, {100, 0}});
        c.apply(path);
        for (size_t i = 0; i < c.after.size(); ++i) {
            EXPECT_NEAR(path.GetPoint(int32_t(i)).x, c.after[i].x, 1e-3);
            EXPECT_NEAR(path.GetPoint(int32_t(i)).y, c.after[i].y, 1e-3);
        }
        // An open straight curve starts at point 0, so a curve left over from before a moving edit
        // would still start at the old place.
        EXPECT_NEAR(path.Curve().front().x, path.GetPoint(0).x, 1e-6) << "the curve is rebuilt";
    }
}

TEST(PathEdit, AppendToItselfDoublesThePoints) {
    CPath path = MakePath(0, false, 4, {{0, 0}, {10, 0}});
    // Source and target are the same list here, so appending must not run on over the points it is
    // adding. The result visits 0, 10, 0, 10, which makes three legs of 10.
    path.Append(&path);
    EXPECT_EQ(path.GetNumber(), 4);
    EXPECT_EQ(path.GetPoint(2).x, 0);
    EXPECT_EQ(path.GetLength(), 30);
}

// A slot number is a path's identity for scripts, so deletion leaves a hole: the count stays 6
// while the used count drops to 5, and the next add takes 6. New names come from the slot number,
// so the duplicate in slot 7 is "__newpath7" rather than a copy of its source's name. Assigning
// into a hole creates a path with an empty name.
TEST_F(PathTest, TableNamesSlotsAndKeepsDeletedSlotsEmpty) {
    for (int i = 0; i < 6; ++i) Path_Add();
    EXPECT_STREQ(Path_GetName(5), "__newpath5");
    EXPECT_TRUE(Path_Delete(2));
    EXPECT_FALSE(Path_Delete(2));
    EXPECT_EQ(Path_GetCount(), 6);
    EXPECT_EQ(Path_CountUsed(), 5);
    EXPECT_STREQ(Path_GetName(2), "<undefined>");
    EXPECT_EQ(Path_Find("__newpath4"), 4);
    EXPECT_EQ(Path_Find("__newpath2"), -1);
    EXPECT_EQ(Path_Add(), 6) << "never reuses a slot";
    Path_Get(0)->AddPoint(1, 2, 100);
    EXPECT_TRUE(Path_Assign(2, 0)) << "an empty slot gets a new path";
    EXPECT_STREQ(Path_GetName(2), "");
    EXPECT_EQ(Path_Get(2)->GetPoint(0).y, 2);
    const int32_t copy = Path_Duplicate(0);
    EXPECT_EQ(copy, 7);
    EXPECT_STREQ(Path_GetName(copy), "__newpath7");
    EXPECT_EQ(Path_Get(copy)->GetNumber(), 1);
    EXPECT_EQ(Path_Duplicate(99), -1);
}

TEST_F(PathTest, BuiltinsReportMissingPathsAndAnswerTheirDefaults) {
    CallBuiltinByName("path_add", {});
    CallBuiltinByName("path_add", {});
    struct Case {
        const char* name;
        std::vector<CValue> args;
        double result;  // NAN: not checked
        const char* report;
    };
    // Paths 0 and 1 exist and have no points; 9 is missing. Getters on a missing path stay silent
    // and answer -1, except path_get_closed, which answers 0. The rows for path 0 show the
    // defaults of a new path: closed, precision 4, speed 100. A failed path_duplicate answers 0 to
    // the script, although Path_Duplicate itself returns -1.
    const Case cases[] = {
        {"path_duplicate", {9}, 0, "Trying to duplicate non-existing path."},
        {"path_delete", {9}, 0, "Trying to delete non-existing path."},
        {"path_append", {9, 0}, NAN, "Appending to non-existing path."},
        {"path_append", {0, 9}, NAN, "Appending a non-existing path."},
        {"path_assign", {0, 9}, NAN, "Error assigning a path."},
        {"path_assign", {0, 0}, NAN, "ERROR: Can not assign a path to itself!"},
        {"path_get_length", {9}, -1, ""},
        {"path_get_kind", {9}, -1, ""},
        {"path_get_closed", {9}, 0, ""},
        {"path_get_precision", {9}, -1, ""},
        {"path_get_number", {9}, -1, ""},
        {"path_get_point_x", {9, 0}, -1, ""},
        {"path_get_point_speed", {0, 5}, 1, ""},
        {"path_get_x", {9, 0.5}, -1, ""},
        {"path_get_speed", {0, 0.5}, 100, ""},
        {"path_get_closed", {0}, 1, ""},
        {"path_get_precision", {0}, 4, ""},
        {"path_exists", {1}, 1, ""},
        {"path_exists", {-1}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CValue result;
        EXPECT_EQ(ReportOf([&] { result = CallBuiltinByName(c.name, c.args); }), c.report);
        if (!std::isnan(c.result)) {
            EXPECT_EQ(result.real(), c.result);
        }
    }
    EXPECT_EQ(ReportOf([] { CallBuiltinByName("path_delete", {9}); }), "Trying to delete non-existing path.");
}

TEST_F(PathTest, BuiltinsEditAndReadAPath) {
    const int32_t p = int32_t(CallBuiltinByName("path_add", {}).real());
    CallBuiltinByName("path_set_closed", {p, false});
    CallBuiltinByName("path_add_point", {p, 0, 0, 100});
    CallBuiltinByName("path_add_point", {p, 100, 0, 50});
    // Goes between the two existing points, so the one added second, with speed 50, moves to index
    // 2.
    CallBuiltinByName("path_insert_point", {p, 1, 50, 0, 100});
    CallBuiltinByName("path_insert_point", {p, 4, 0, 0, 100});  // beyond the count: nothing
    EXPECT_EQ(CallBuiltinByName("path_get_number", {p}).real(), 3);
    EXPECT_EQ(CallBuiltinByName("path_get_length", {p}).real(), 100);
    EXPECT_EQ(CallBuiltinByName("path_get_point_speed", {p, 2}).real(), 50);
    EXPECT_FLOAT_EQ(float(CallBuiltinByName("path_get_x", {p, 0.25}).real()), 25);
    CallBuiltinByName("path_set_precision", {p, 20});
    EXPECT_EQ(CallBuiltinByName("path_get_precision", {p}).real(), 8);
    CallBuiltinByName("path_clear_points", {p});
    EXPECT_EQ(CallBuiltinByName("path_get_number", {p}).real(), 0);
    EXPECT_EQ(CallBuiltinByName("path_get_closed", {p}).real(), 0) << "clearing keeps the closed flag";
}

// --- the PATH chunk --------------------------------------------------------------------

size_t ChunkData(const std::vector<uint8_t>& b, const char* tag) {
    // Chunks start after an 8-byte file header, each as a 4-byte tag, a 4-byte length and the
    // data. The result is the offset of the data, so the chunk's length sits 4 bytes before it.
    for (size_t at = 8; at + 8 <= b.size();) {
        uint32_t length;
        std::memcpy(&length, &b[at + 4], 4);
        if (std::memcmp(&b[at], tag, 4) == 0) return at + 8;
        at += 8 + length;
    }
    ADD_FAILURE() << "no chunk " << tag;
    return 0;
}

uint32_t GetU32(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v;
    // Copied byte by byte because an offset in the file need not be aligned for a 32-bit read.
    std::memcpy(&v, &b[at], 4);
    return v;
}

void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

// Holds a closed path, an empty slot and an open smooth path. The empty slot must keep its number
// on loading, and precision 77 is written as it stands so that the loader has to clamp it.
std::vector<uint8_t> PathFile() {
    datafile::DataFileWriter writer;
    writer.WriteStrings();
    datafile::PathRecord square{"pth_square", 0, true, 4, {{0, 0, 100}, {10, 0, 100}, {10, 10, 50}}};
    datafile::PathRecord curve{"pth_curve", 1, false, 77, {{0, 0, 100}, {100, 0, 100}, {100, 100, 100}}};
    datafile::WritePaths(writer, {square, std::nullopt, curve});
    return writer.Finish();
}

bool LoadPaths(const std::vector<uint8_t>& bytes) {
    const size_t at = ChunkData(bytes, "PATH");
    // The whole file goes in beside the chunk because the offsets stored in the chunk count from
    // the start of the file.
    return Path_LoadChunk(bytes.data() + at, GetU32(bytes, at - 4), bytes.data(), bytes.size());
}

TEST_F(PathTest, LoaderFillsTheTableFromTheChunk) {
    Path_Add();  // replaced by the load
    ASSERT_TRUE(LoadPaths(PathFile()));
    EXPECT_EQ(Path_GetCount(), 3);
    EXPECT_EQ(Path_CountUsed(), 2);
    EXPECT_EQ(Path_Find("pth_curve"), 2);
    EXPECT_FALSE(Path_Exists(1));
    const CPath* square = Path_Get(0);
    EXPECT_TRUE(square->GetClosed());
    // Legs of 10 and 10, plus the closing leg from (10,10) back to (0,0).
    EXPECT_EQ(square->GetLength(), 20 + std::sqrt(200.0f));
    EXPECT_EQ(square->GetPoint(2).speed, 50);
    const CPath* curve = Path_Get(2);
    EXPECT_EQ(curve->GetKind(), 1);
    EXPECT_FALSE(curve->GetClosed());
    // A stored precision beyond the setter's range is clamped: the smooth arc
    // cannot grow past 2^8 - 1 points.
    EXPECT_EQ(curve->GetPrecision(), 8);
    // One arc of at most 255 points, plus the open path's first and last point.
    EXPECT_LE(curve->Curve().size(), size_t(255 + 2));
}

TEST_F(PathTest, LoaderRefusesCountsAndOffsetsOutsideTheFile) {
    const std::vector<uint8_t> good = PathFile();
    const size_t at = ChunkData(good, "PATH");
    // The chunk begins with the slot count, followed by the record offsets, so this is the file
    // offset of slot 0's record. In the record the name offset comes first and the point count is
    // at byte 16.
    const uint32_t record = GetU32(good, at + 4);
    struct Case {
        const char* name;
        size_t offset;
        uint32_t value;
    };
    // Each case changes one word of a valid file, so a refusal can only come from that field. A
    // record placed 8 bytes before the end starts inside the file, but its point count at byte 16
    // would lie outside. 0xFFFFFFFF is -1 when read as a signed count.
    const Case cases[] = {
        {"slot count beyond the chunk", at, 1000000},
        {"record beyond the file", at + 4, uint32_t(good.size() - 8)},
        {"name beyond the file", record, 0xFFFFFF00u},
        {"name offset 0", record, 0},
        {"negative point count", record + 16, 0xFFFFFFFFu},
        {"point count beyond the file", record + 16, 0x10000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        PutU32(bytes, c.offset, c.value);
        // Set up before the load so that it catches the message: a refusal must be reported on the
        // debug console as well as returned.
        ConsoleCapture debug{DebugConsole};
        EXPECT_FALSE(LoadPaths(bytes));
        EXPECT_NE(debug.Text().find("PATH chunk"), std::string::npos);
    }
}

}  // namespace
