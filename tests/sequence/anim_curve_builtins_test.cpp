// The animcurve_* builtins called by name through the function table: their
// results, their argument checks and messages, and asset lookup of curves.
#include "engine/code/arg_readers.h"
#include "engine/assets/asset_lookup.h"
#include "engine/sequence/sequence_install.h"
#include "tests/sequence/chunk_bytes.h"
#include "tests/sequence/curve_fixture.h"
#include "tests/sequence/seam_guard.h"
#include "tests/support/builtin_call.h"
#include "tools/datafile/anim_curve_chunk.h"
#include "tools/datafile/datafile.h"

namespace {

class AnimCurveBuiltinsTest : public CurveTest {
protected:
    CValue Call(const char* name, std::vector<CValue> args) { return CallBuiltinByName(name, std::move(args)); }
    // Reads the real field with no conversion, so it is meaningful only for results that are plain
    // numbers.
    static double Real(const CValue& v) { return v.raw()->real; }
    // Gives null for a result that is not an object, so a comparison with an expected struct fails
    // instead of reading a wrong field.
    static ZMObjectBase* Obj(const CValue& v) { return RValue_Kind(v.raw()) == VALUE_OBJECT ? v.raw()->obj : nullptr; }
    // Builds a reference by storing the packed type and index as an int64 and then relabelling the
    // kind. The kind has to be written after the initialiser, which makes an int64 value.
    static CValue Ref(int32_t index) {
        CValue v;
        RValue_InitInt64(v.raw(), Ref_Make(0x100000C, index));
        v.raw()->kind = VALUE_REF;
        return v;
    }
    // A curve of the data file named "ac_data" with one channel, in slot 0.
    void LoadDataCurve() {
        datafile::DataFileWriter writer;
        writer.WriteStrings();
        // The two points make value equal to position, so evaluating at 0.5 gives 0.5.
        datafile::WriteAnimCurves(writer, {{"ac_data", {{"x", 0, 16, {{0, 0}, {1, 1}}}}}});
        ASSERT_TRUE(LoadChunk(writer.Finish(), "ACRV", AnimCurve_LoadChunk));
    }
};

TEST_F(AnimCurveBuiltinsTest, CreateBuildAndEvaluateACurve) {
    const CValue curve = Call("animcurve_create", {});
    CAnimCurve* made = AnimCurve_FromValue(curve.raw());
    ASSERT_NE(made, nullptr);
    // A new curve has no name at all, which differs from an empty one, and is not marked as coming
    // from the data file. That mark is what decides whether it may be destroyed.
    EXPECT_TRUE(made->name == std::nullopt && made->channels.empty() && !made->fromDataFile);
    const CValue channel = Call("animcurve_channel_new", {});
    CAnimCurveChannel* c = AnimCurveChannel_FromValue(channel.raw());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->type, 0);
    EXPECT_EQ(c->iterations, 16);
    EXPECT_TRUE(c->points.empty());
    const CValue p0 = Call("animcurve_point_new", {});
    const CValue p1 = Call("animcurve_point_new", {});
    const CCurvePoint* point = CurvePoint_FromValue(p0.raw());
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(point->posx == 0 && point->value == 0 && point->inX == 0 && point->inY == 0 && point->outX == 0 &&
                point->outY == 0);
    // Only the second point is changed; the first keeps its zeros. The channel then runs from 0,0
    // to 1,8, and a quarter of the way along it is 0.25 * 8 = 2.
    Set(p1.raw()->obj, "posx", 1.0);
    Set(p1.raw()->obj, "value", 8.0);
    // The fields are set as a script would set them, through the struct, and the builtins below
    // have to see the result.
    Set(c, "points", ArrayOf({p0, p1}));
    Set(c, "name", "y");
    Set(made, "channels", ArrayOf({channel}));
    EXPECT_EQ(Real(Call("animcurve_channel_evaluate", {channel, 0.25})), 2);
    // A channel is found by name or by position, and the answer is the very struct that was put
    // in, not a copy.
    EXPECT_EQ(Obj(Call("animcurve_get_channel", {curve, "y"})), c);
    EXPECT_EQ(Obj(Call("animcurve_get_channel", {curve, 0.0})), c);
    // A name that is not found is an ordinary answer of -1, while a bad index is reported as an
    // error (see the argument checks below).
    EXPECT_EQ(Real(Call("animcurve_get_channel", {curve, "x"})), -1);  // no error
    EXPECT_EQ(Real(Call("animcurve_get_channel_index", {curve, "y"})), 0);
    EXPECT_EQ(Real(Call("animcurve_get_channel_index", {curve, "z"})), -1);
    EXPECT_FALSE(ErrorOccurred()) << LastError();
}

TEST_F(AnimCurveBuiltinsTest, CurvesAreNamedByStructReferenceOrIndex) {
    const CValue curve = Call("animcurve_create", {});
    Call("animcurve_create", {});
    const CValue second = Call("animcurve_create", {});
    CAnimCurve* made = AnimCurve_FromValue(second.raw());
    // Curves take slots in order of creation, so the third has index 2. The references and numbers
    // below rely on that.
    ASSERT_EQ(made->index, 2);
    EXPECT_EQ(Obj(Call("animcurve_get", {second})), made);
    EXPECT_EQ(Obj(Call("animcurve_get", {Ref(2)})), made);
    EXPECT_EQ(Obj(Call("animcurve_get", {2.0})), made);
    EXPECT_EQ(Real(Call("animcurve_exists", {curve})), 1);
    EXPECT_EQ(Real(Call("animcurve_exists", {Ref(2)})), 1);
    EXPECT_EQ(Real(Call("animcurve_exists", {5.0})), 0);
    // Destroying slot 0 must not move the others: index 2 still names the third curve afterwards.
    Call("animcurve_destroy", {curve});
    EXPECT_EQ(Real(Call("animcurve_exists", {curve})), 0);
    EXPECT_EQ(Real(Call("animcurve_exists", {0.0})), 0);
    EXPECT_EQ(Real(Call("animcurve_exists", {Ref(2)})), 1);
    // A struct of another kind is no curve; destroyed curves leave the struct usable.
    EXPECT_EQ(Real(Call("animcurve_exists", {Call("animcurve_point_new", {})})), 0);
    // Destroyed through a reference this time; the struct held in "second" must then count as gone
    // too.
    Call("animcurve_destroy", {Ref(2)});
    EXPECT_EQ(Real(Call("animcurve_exists", {second})), 0);
    EXPECT_FALSE(ErrorOccurred()) << LastError();
    // A curve struct outside the table is still answered by animcurve_get.
    EXPECT_EQ(Obj(Call("animcurve_get", {second})), made);
}

TEST_F(AnimCurveBuiltinsTest, DataFileCurvesCannotBeDestroyed) {
    LoadDataCurve();
    // The curve from the file sits in slot 0, so the number 0 names it. The refusal has to leave
    // it in the table and still able to evaluate, which the lines after this check.
    EXPECT_EQ(ReportOf([&] { Call("animcurve_destroy", {0.0}); }),
              "animcurve_destroy() - can't delete a curve created in the IDE");
    EXPECT_TRUE(AnimCurve_Exists(0));
    const CValue channel = Call("animcurve_get_channel", {Ref(0), "x"});
    EXPECT_NEAR(Real(Call("animcurve_channel_evaluate", {channel, 0.5})), 0.5, 1e-6);
}

TEST_F(AnimCurveBuiltinsTest, ArgumentChecksReportTheirMessages) {
    const CValue curve = Call("animcurve_create", {});
    // One channel makes index 0 the only valid one, so both 5 and -1 are out of range.
    Set(AnimCurve_FromValue(curve.raw()), "channels", ArrayOf({Call("animcurve_channel_new", {})}));
    // A struct of the wrong kind, used to tell the type checks from the checks for a missing
    // curve.
    const CValue point = Call("animcurve_point_new", {});
    struct Case {
        const char* builtin;
        std::vector<CValue> args;
        const char* message;
        double result;  // the result when the report does not leave the builtin
    };
    // Messages are compared in full. Those of animcurve_channel_evaluate begin with
    // "animcurvechannel_evaluate", and an empty message means that no report is expected. The
    // number 9 names no curve: animcurve_get_channel answers -1 silently, while
    // animcurve_get_channel_index reports it.
    const Case cases[] = {
        {"animcurve_get", {}, "animcurve_get() - requires a curve ID", -1},
        {"animcurve_get", {9.0}, "animcurve_get() - specified curve not valid", -1},
        {"animcurve_get", {point}, "animcurve_get() - specified curve not valid", -1},
        {"animcurve_destroy", {}, "animcurve_destroy() - requires a curve ID or object", -1},
        {"animcurve_destroy", {9.0}, "animcurve_destroy() - specified curve not valid", -1},
        {"animcurve_exists", {}, "animcurve_exists() - requires an animcurve ID or struct", -1},
        {"animcurve_get_channel", {curve}, "animcurve_get_channel() - wrong number of arguments", -1},
        {"animcurve_get_channel", {point, 0.0},
         "animcurve_get_channel() - invalid object specified as curve object (either null or wrong type)", -1},
        {"animcurve_get_channel", {9.0, 0.0}, "", -1},  // a number naming no curve
        {"animcurve_get_channel", {curve, 5.0}, "animcurve_get_channel() - specified channel index out of range", -1},
        {"animcurve_get_channel", {curve, -1.0}, "animcurve_get_channel() - specified channel index out of range",
         -1},
        {"animcurve_get_channel_index", {curve}, "animcurve_get_channel_index() - wrong number of arguments", -1},
        {"animcurve_get_channel_index", {point, "x"},
         "animcurve_get_channel_index() - invalid object specified as curve object (either null or wrong type)", -1},
        {"animcurve_get_channel_index", {9.0, "x"}, "animcurve_get_channel_index() - specified curve not valid", -1},
        {"animcurve_get_channel_index", {curve, 0.0}, "animcurve_get_channel_index() - channel name must be a string",
         -1},
        {"animcurve_channel_evaluate", {point}, "animcurvechannel_evaluate() - wrong number of arguments", 0},
        {"animcurve_channel_evaluate", {curve, 0.5},
         "animcurvechannel_evaluate() - first parameter is not valid animation curve channel", 0},
    };
    for (const Case& c : cases) {
        // Builtins appear in several cases, so the message is added to tell them apart in a
        // failure.
        SCOPED_TRACE(c.builtin + std::string(" / ") + c.message);
        // Made anew for each case: if the call leaves by an exception it stays undefined, and the
        // result check is skipped.
        CValue result;
        EXPECT_EQ(ReportOf([&] { result = Call(c.builtin, c.args); }), c.message);
        // A report may leave as a script exception: the result is seen only without one.
        if (RValue_Kind(result.raw()) != VALUE_UNDEFINED) {
            EXPECT_EQ(Real(result), c.result);
        }
    }
    // None of the refused calls may add or remove a curve; the point and channel structs do not
    // count as curves.
    EXPECT_EQ(AnimCurve_Count(), 1);
    // One argument too many is refused with the same message as none, even though the first one
    // names a valid curve.
    EXPECT_EQ(ReportOf([&] { Call("animcurve_destroy", {curve, 1.0}); }),
              "animcurve_destroy() - requires a curve ID or object");
}

TEST_F(AnimCurveBuiltinsTest, AssetLookupFindsCurvesByName) {
    SequenceSeamGuard seams;
    Sequence_Install();
    LoadDataCurve();
    // Starts at -1, so the check on the kind passes only if the lookup wrote it.
    int32_t kind = -1;
    EXPECT_EQ(Asset_FindByName("ac_data", &kind), 0);
    EXPECT_EQ(kind, ASSET_ANIMCURVE);
    EXPECT_STREQ(Asset_GetName(0, ASSET_ANIMCURVE), "ac_data");
    // An empty slot gives a null name, not an empty string.
    EXPECT_EQ(Asset_GetName(1, ASSET_ANIMCURVE), nullptr);
}

}  // namespace
