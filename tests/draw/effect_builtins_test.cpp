// The fx_* builtins: creating filters and script effects, parameter round
// trips through the effect object's members, the single-layer flag, and the
// errors for wrong counts and values that are not FX objects.
#include <string>
#include <vector>

#include "engine/value/object_base.h"
#include "tests/support/effect_fixture.h"

namespace {

// Loads the blur filter before a test runs, so fx_create("blur") finds a type with a shader and
// parameters. Tests that need another type load a further file themselves.
class EffectBuiltinsTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        LoadBlur();
    }
    // Copies an array value into doubles so that a whole parameter is compared in one expectation.
    // A value that is not an array gives an empty vector, so a builtin that answered -1 fails the
    // comparison instead of having its array pointer followed.
    static std::vector<double> Numbers(const CValue& v) {
        std::vector<double> out;
        const RValue* r = v.raw();
        if (RValue_Kind(r) != VALUE_ARRAY) return out;
        for (int32_t i = 0; i < r->arr->m_length; ++i) {
            const RValue& e = r->arr->m_elements[i];
            // An int32 element keeps its number in v32, so the kind has to be checked before
            // reading; other kinds are read as reals.
            out.push_back(RValue_Kind(&e) == VALUE_INT32 ? e.v32 : e.real);
        }
        return out;
    }
};

TEST_F(EffectBuiltinsTest, FilterStartsWithItsDefaults) {
    CValue fx = Call("fx_create", {CValue("blur")});
    EffectInstance* instance = FxOf(fx);
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(instance->effectObject, nullptr);
    // The filter's effect object is a native host, while a script effect's object is an ordinary
    // struct (OBJECT_KIND_STRUCT).
    EXPECT_EQ(instance->effectObject->m_kind, OBJECT_KIND_FILTER_HOST);
    EXPECT_STREQ(instance->effectObject->m_class, "FilterHost");
    EXPECT_STREQ(Call("fx_get_name", {fx}).text(), "blur");
    EXPECT_DOUBLE_EQ(Call("fx_get_parameter", {fx, CValue("strength")}).real(), 0.5);
    EXPECT_EQ(Numbers(Call("fx_get_parameter", {fx, CValue("tint")})), (std::vector<double>{1, 0.5, 0.25, 1}));
    const CValue passes = Call("fx_get_parameter", {fx, CValue("passes")});
    // The int parameter keeps its int32 kind on the way out, so the number is read from v32 and
    // not through real().
    EXPECT_EQ(RValue_Kind(passes.raw()), VALUE_INT32);
    EXPECT_EQ(passes.raw()->v32, 3);
    EXPECT_DOUBLE_EQ(Call("fx_get_single_layer", {fx}).real(), 0.0);
    const CValue names = Call("fx_get_parameter_names", {fx});
    ASSERT_EQ(RValue_Kind(names.raw()), VALUE_ARRAY);
    ASSERT_EQ(names.raw()->arr->m_length, 3);
    EXPECT_STREQ(RValue_GetStringOrNull(&names.raw()->arr->m_elements[1]), "tint");
}

TEST_F(EffectBuiltinsTest, TypesWithoutAShaderOrKindMakeNothing) {
    // Kind words are matched exactly, so "Filter" with a capital declares a type that has no kind.
    // The type exists, but fx_create answers -1 for it rather than an object.
    ASSERT_TRUE(LoadFile({{"Capital", R"({"name":"Capital","type":"Filter"})"}}));
    for (const char* name : {"noshader", "Capital", "effect_missing"}) {
        SCOPED_TRACE(name);
        EXPECT_DOUBLE_EQ(Call("fx_create", {CValue(name)}).real(), -1.0);
    }
}

TEST_F(EffectBuiltinsTest, SetParameterRoundTrips) {
    CValue fx = Call("fx_create", {CValue("blur")});
    // A single value after the name is stored as it is; only two or more values are gathered into
    // an array.
    Call("fx_set_parameter", {fx, CValue("strength"), CValue(2.5)});
    EXPECT_DOUBLE_EQ(Call("fx_get_parameter", {fx, CValue("strength")}).real(), 2.5);
    // Several values make an array.
    Call("fx_set_parameter", {fx, CValue("tint"), CValue(0.1), CValue(0.2), CValue(0.3), CValue(0.4)});
    EXPECT_EQ(Numbers(Call("fx_get_parameter", {fx, CValue("tint")})), (std::vector<double>{0.1, 0.2, 0.3, 0.4}));
    // Only parameters of the type are touched or read.
    Call("fx_set_parameter", {fx, CValue("speed"), CValue(9.0)});
    EXPECT_DOUBLE_EQ(Call("fx_get_parameter", {fx, CValue("speed")}).real(), -1.0);
    // The object is searched directly as well, because a read answering -1 would look the same if
    // the value had been stored and only hidden from fx_get_parameter.
    EXPECT_EQ(Effect_FindMember(FxOf(fx)->effectObject, "speed"), nullptr);

    // The flag accepts a bool as well as a number, and reads back as 1 or 0.
    Call("fx_set_single_layer", {fx, CValue(true)});
    EXPECT_DOUBLE_EQ(Call("fx_get_single_layer", {fx}).real(), 1.0);
    Call("fx_set_single_layer", {fx, CValue(0.0)});
    EXPECT_DOUBLE_EQ(Call("fx_get_single_layer", {fx}).real(), 0.0);
}

TEST_F(EffectBuiltinsTest, ParameterStructRoundTrips) {
    CValue fx = Call("fx_create", {CValue("blur")});
    CValue params = Call("fx_get_parameters", {fx});
    ASSERT_EQ(RValue_Kind(params.raw()), VALUE_OBJECT);
    ZMObjectBase* object = params.raw()->obj;
    EXPECT_STREQ(object->m_class, "EffectParameterObject");
    // The parameter struct is recognised by its class and gets toString from a prototype, so
    // toString is not one of the struct's own members.
    ASSERT_NE(object->m_prototype, nullptr);
    EXPECT_STREQ(object->m_prototype->m_class, "[[EffectParameterObject]]");
    EXPECT_NE(Effect_FindMember(object->m_prototype, "toString"), nullptr);
    // A copy: changing the struct leaves the effect alone until it is set back.
    object->AddReal("strength", 3.0, 0);
    // strength replaces a value copied from the effect, while unrelated is a name the blur type
    // does not declare. Setting the struct back must take the first and drop the second.
    object->AddReal("unrelated", 1.0, 0);
    EXPECT_DOUBLE_EQ(Call("fx_get_parameter", {fx, CValue("strength")}).real(), 0.5);
    Call("fx_set_parameters", {fx, params});
    EXPECT_DOUBLE_EQ(Call("fx_get_parameter", {fx, CValue("strength")}).real(), 3.0);
    // tint was not edited in the struct, so writing the struct back has to leave the effect with
    // the same four numbers.
    EXPECT_EQ(Numbers(Call("fx_get_parameter", {fx, CValue("tint")})), (std::vector<double>{1, 0.5, 0.25, 1}));
    EXPECT_EQ(Effect_FindMember(FxOf(fx)->effectObject, "unrelated"), nullptr);
}

TEST_F(EffectBuiltinsTest, TypesWithoutParametersAnswerMinusOne) {
    // This filter has a shader, so the effect is created, but its info has no parameter list. Both
    // queries then answer -1 and not an empty array or struct, so a caller has to check before
    // using the result.
    ASSERT_TRUE(LoadFile({{"flat", R"({"name":"flat","type":"filter"})"}},
                         {ShaderOf("flat_shader", effect_test::FilterVertex(), StageBlob(PixelText(), 0, 0, {}))}));
    CValue fx = Call("fx_create", {CValue("flat")});
    ASSERT_NE(FxOf(fx), nullptr);
    EXPECT_DOUBLE_EQ(Call("fx_get_parameter_names", {fx}).real(), -1.0);
    EXPECT_DOUBLE_EQ(Call("fx_get_parameters", {fx}).real(), -1.0);
}

TEST_F(EffectBuiltinsTest, MisuseIsReported) {
    CValue fx = Call("fx_create", {CValue("blur")});
    CValue plain;
    // An object that carries no effect instance. The cases using it show that being an object is
    // not enough to pass as an FX object.
    JS_NewObject(plain.raw());
    struct Case {
        const char* name;
        std::vector<CValue> args;
        const char* message;
    };
    // The count cases pass too few arguments, except fx_get_single_layer, which gets one too many.
    // In fx_set_parameter a name without a value already counts as wrong.
    const std::vector<Case> cases = {
        {"fx_create", {}, "fx_create() - wrong number of arguments"},
        {"fx_get_name", {}, "fx_get_name() - wrong number of arguments"},
        {"fx_get_name", {CValue(3.0)}, "fx_get_name() - parameter should be an FX object"},
        {"fx_get_parameter", {fx}, "fx_get_parameter() - wrong number of arguments"},
        {"fx_get_parameter", {plain, CValue("tint")}, "fx_get_parameter() - first parameter should be an FX object"},
        {"fx_get_parameter_names", {CValue("blur")}, "fx_get_parameter_names() - parameter should be an FX object"},
        {"fx_get_parameters", {plain}, "fx_get_parameters() - parameter should be an FX object"},
        {"fx_get_single_layer", {fx, fx}, "fx_get_single_layer() - wrong number of arguments"},
        {"fx_get_single_layer", {CValue()}, "fx_get_single_layer() - parameter should be an FX object"},
        {"fx_set_parameter", {fx, CValue("tint")}, "fx_set_parameter() - wrong number of arguments"},
        {"fx_set_parameter", {CValue(1.0), CValue("tint"), CValue(1.0)},
         "fx_set_parameter() - first parameter should be an FX object"},
        {"fx_set_parameters", {fx}, "fx_set_parameters() - wrong number of arguments"},
        {"fx_set_parameters", {plain, plain}, "fx_set_parameters() - first parameter should be an FX object"},
        {"fx_set_parameters", {fx, CValue(1.0)}, "fx_set_parameters() - second parameter should be a parameter struct"},
        {"fx_set_single_layer", {fx}, "fx_set_single_layer() - wrong number of arguments"},
        {"fx_set_single_layer", {plain, CValue(1.0)}, "fx_set_single_layer() - first parameter should be an FX object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The report is compared whole, so the wording of a message, including the builtin's name
        // in front, is part of what is checked.
        EXPECT_EQ(ReportOf([&] { Call(c.name, c.args); }), c.message);
    }
}

}  // namespace
