// Asset lookup by name and kind, reference values, and the tag builtins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_lookup.h"
#include "engine/assets/assets_state.h"
#include "engine/assets/background.h"
#include "engine/assets/sprite.h"
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/room/room.h"
#include "engine/value/object_base.h"
#include "tests/support/asset_name_providers_scope.h"
#include "tests/support/builtin_call.h"
#include "tests/support/sprite_fixture.h"
#include "tests/support/value_fixture.h"

namespace {

// Checks name lookup, reference values and the tag builtins against the live asset tables, which
// each test fills itself. SetUp registers the builtins and sends console output to m_debug;
// TearDown undoes this and empties the process-wide tables, so indices start at 0 in the next
// test. Tests mostly call builtins by name, as a script would, with Strings turning C++ texts into
// an engine array and Elements turning a returned array into comparable texts. Mistakes surface in
// two ways: as an error report caught by ReportOf, or as a line in m_debug.
class AssetLookupTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        AssetLookup_RegisterBuiltins();
        DebugConsole->SetCapture(&m_debug);
    }
    void TearDown() override {
        // The console holds a pointer to the member m_debug, so it has to let go before the
        // fixture object is destroyed.
        DebugConsole->SetCapture(nullptr);
        Assets_ResetState();
        DataFile_ResetState();
        Function_FreeTable();
        // Last, mirroring SetUp, where the base class part ran first.
        ValueTest::TearDown();
    }
    // Tests compare this text whole, so they clear it before each call whose output they check.
    std::string m_debug;
};

// Rooms sit above the assets: the lookup reaches them through the room
// names' provider, the room area answering for them.
TEST_F(AssetLookupTest, RoomsAreFoundAndNamedThroughTheRoomAreasProvider) {
    AssetNameProvidersScope assets;
    const int32_t index = Room_Add();
    const std::string name = Room_GetName(index);
    int32_t kind = -1;
    EXPECT_EQ(Asset_FindByName(name.c_str(), &kind), index);
    EXPECT_EQ(kind, ASSET_ROOM);
    EXPECT_STREQ(Asset_GetName(index, ASSET_ROOM), name.c_str());
    // Only one room was added, so index + 1 is free. The answer is null, not a placeholder text.
    EXPECT_EQ(Asset_GetName(index + 1, ASSET_ROOM), nullptr) << "no such room";
    Room_ResetAll();
    // Back to -1, so the check after the failed lookup shows that a miss does not write the kind.
    kind = -1;
    EXPECT_EQ(Asset_FindByName(name.c_str(), &kind), -1) << "the room is gone";
    EXPECT_EQ(kind, -1);
}

// Array elements as texts (strings) or "ref kind:index" (references).
std::vector<std::string> Elements(CValue& array) {
    std::vector<std::string> out;
    // One marker element makes a comparison fail with a readable text, and arr is not read from a
    // value that is no array.
    if (RValue_Kind(array.raw()) != VALUE_ARRAY) return {"<not an array>"};
    for (int32_t i = 0; i < Array_GetLength(array.raw()->arr); ++i) {
        RValue* e = Array_GetItem(array.raw()->arr, i);
        if (RValue_Kind(e) == VALUE_REF) {
            // The mask drops the marker in the top byte: the upper half of a tile set reference is
            // 0x01000009, which leaves kind 9.
            out.push_back("ref " + std::to_string(Ref_Type(e->v64) & 0xFFFFFF) + ":" +
                          std::to_string(Ref_Index(e->v64)));
        } else {
            out.emplace_back(Arg_GetString(e, 0));
        }
    }
    return out;
}

// Gets its empty array by asking for a tag that no asset carries, then pushes the texts in order.
// This needs the registered builtins, so it works only inside a running fixture test.
CValue Strings(std::initializer_list<const char*> texts) {
    CValue array = CallBuiltinByName("tag_get_assets", {CValue("__no_such_tag__")});  // an empty array
    for (const char* t : texts) {
        CValue element(t);
        RValue_ArrayPush(array.raw(), element.raw());
    }
    return array;
}

// The name "shared" is sprite 1 and background 0, so the returned index alone already tells which
// table answered.
TEST_F(AssetLookupTest, FindsByNameInTableOrderAndKind) {
    SpriteFixture_Add({.name = "spr_player"});
    const int32_t shared = SpriteFixture_Add({.name = "shared"});
    Background_Add(new CBackground(), "shared");
    Background_Add(new CBackground(), "ts_ground");
    int32_t kind = 77;
    EXPECT_EQ(Asset_FindByName("shared", &kind), shared);
    EXPECT_EQ(kind, ASSET_SPRITE) << "sprites come before backgrounds";
    kind = 77;
    EXPECT_EQ(Asset_FindByName("nothing", &kind), -1);
    EXPECT_EQ(kind, 77) << "the kind is left alone";

    struct Case {
        const char* name;
        bool version2;
        double type;
    };
    // The same background record answers as a tile set or as a background, depending only on the
    // version2 setting.
    const Case cases[] = {{"ts_ground", true, ASSET_TILESET}, {"ts_ground", false, ASSET_BACKGROUND},
                          {"spr_player", true, ASSET_SPRITE}, {"nothing", true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeneralInfo_State().version2 = c.version2;
        EXPECT_DOUBLE_EQ(CallBuiltinByName("asset_get_type", {CValue(c.name)}).raw()->real, c.type);
    }
    GeneralInfo_State().version2 = true;
    CValue ref = CallBuiltinByName("asset_get_index", {CValue("ts_ground")});
    ASSERT_EQ(RValue_Kind(ref.raw()), VALUE_REF);
    EXPECT_EQ(ref.raw()->v64, Asset_MakeReference(1, ASSET_TILESET));
    // Spells out the bits as well, since the check above would still pass if Asset_MakeReference
    // changed its layout. Kind 9 and index 1 give 0x0100000900000001.
    EXPECT_EQ(ref.raw()->v64, (int64_t(1) << 56) | (int64_t(9) << 32) | 1);
    CValue missing = CallBuiltinByName("asset_get_index", {CValue("nothing")});
    // A miss is the plain number -1, not a reference that holds -1.
    ASSERT_EQ(RValue_Kind(missing.raw()), VALUE_REAL);
    EXPECT_DOUBLE_EQ(missing.raw()->real, -1);

    EXPECT_STREQ(Asset_GetName(0, ASSET_SPRITE), "spr_player");
    EXPECT_STREQ(Asset_GetName(1, ASSET_BACKGROUND), "ts_ground");
    // Background and tile set are two kinds for one table, so both give the same name.
    EXPECT_STREQ(Asset_GetName(1, ASSET_TILESET), "ts_ground");
    EXPECT_EQ(Asset_GetName(9, ASSET_SPRITE), nullptr);
    EXPECT_EQ(Asset_GetName(0, 14), nullptr);
    EXPECT_EQ(Asset_GetName(0, ASSET_SOUND), nullptr) << "no sound table: nothing exists";
}

// The calls build on each other: later results depend on the tags added or removed before them, so
// their order matters.
TEST_F(AssetLookupTest, TagsAddHaveRemoveAndClear) {
    SpriteFixture_Add({.name = "spr_a"});
    SpriteFixture_Add({.name = "spr_b"});
    Background_Add(new CBackground(), "ts_c");
    GeneralInfo_State().version2 = true;
    // Reads the number before the temporary result is destroyed. It fits only builtins that return
    // a real, here 1 or 0.
    const auto call = [](const char* name, std::vector<CValue> args) {
        return CallBuiltinByName(name, std::move(args)).raw()->real;
    };
    EXPECT_EQ(call("asset_has_tags", {CValue("spr_a"), CValue("enemy")}), 0) << "a tag never carried";
    EXPECT_EQ(call("asset_clear_tags", {CValue("spr_a")}), 0) << "never tagged";
    EXPECT_EQ(call("asset_add_tags", {CValue("spr_a"), Strings({"enemy", "big"})}), 1);
    EXPECT_EQ(call("asset_add_tags", {CValue("spr_a"), CValue("enemy")}), 0) << "already there";
    // A bare index, here spr_b, says nothing about the table, so the kind has to follow as a third
    // argument.
    EXPECT_EQ(call("asset_add_tags", {CValue(1), CValue("enemy"), CValue(ASSET_SPRITE)}), 1);
    EXPECT_EQ(call("asset_add_tags", {CValue("ts_c"), CValue("floor")}), 1);
    // A mixed array: the number is skipped.
    CValue mixed = Strings({"big"});
    CValue number(5.0);
    RValue_ArrayPush(mixed.raw(), number.raw());
    EXPECT_EQ(call("asset_has_tags", {CValue("spr_a"), mixed}), 1);
    // spr_b carries only "enemy": asset_has_tags wants every listed tag, while asset_has_any_tag
    // below is content with one.
    EXPECT_EQ(call("asset_has_tags", {CValue("spr_b"), Strings({"enemy", "big"})}), 0);
    EXPECT_EQ(call("asset_has_any_tag", {CValue("spr_b"), Strings({"enemy", "big"})}), 1);

    CValue tags = CallBuiltinByName("asset_get_tags", {CValue("spr_a")});
    EXPECT_EQ(Elements(tags), (std::vector<std::string>{"enemy", "big"}));
    // Several tags give a union: both sprites come from "enemy" and ts_c from "floor".
    CValue names = CallBuiltinByName("tag_get_assets", {Strings({"enemy", "floor"})});
    EXPECT_EQ(Elements(names), (std::vector<std::string>{"spr_a", "spr_b", "ts_c"}));
    CValue sprites = CallBuiltinByName("tag_get_asset_ids", {CValue("enemy"), CValue(ASSET_SPRITE)});
    EXPECT_EQ(Elements(sprites), (std::vector<std::string>{"ref 1:0", "ref 1:1"}));
    CValue any = CallBuiltinByName("tag_get_asset_ids", {CValue("floor"), CValue(-1)});
    EXPECT_EQ(Elements(any), (std::vector<std::string>{"ref 9:0"})) << "kind -1 keeps each asset's own kind";

    // A reference value carries its own kind.
    CValue ref = CallBuiltinByName("asset_get_index", {CValue("spr_b")});
    // Needs no kind argument, unlike a bare index. The second identical call finds nothing left to
    // remove and returns 0.
    EXPECT_EQ(call("asset_remove_tags", {ref, CValue("enemy")}), 1);
    EXPECT_EQ(call("asset_remove_tags", {ref, CValue("enemy")}), 0);
    EXPECT_EQ(call("asset_clear_tags", {CValue("spr_a")}), 1);
    CValue cleared = CallBuiltinByName("asset_get_tags", {CValue("spr_a")});
    EXPECT_TRUE(Elements(cleared).empty());
    EXPECT_EQ(call("asset_add_tags", {CValue("nothing"), CValue("x")}), 0) << "no such asset";
}

// Covers two levels of mistakes. A wrong argument count or a missing kind is an error report,
// while an unusable tag argument only writes a debug line and returns 0.
TEST_F(AssetLookupTest, ArgumentMistakes) {
    struct Case {
        const char* builtin;
        std::vector<CValue> args;
        const char* report;
    };
    const Case cases[] = {
        {"asset_add_tags", {CValue(0)}, "asset_add_tags() - wrong number of arguments"},
        {"asset_add_tags", {CValue(0), CValue("t")}, "asset_add_tags() - asset type argument is required"},
        {"asset_remove_tags", {CValue(0), CValue("t")}, "asset_remove_tags() - asset type argument is required"},
        {"asset_has_tags", {CValue(0), CValue("t"), CValue(1), CValue(2)},
         "asset_has_tag() - wrong number of arguments"},
        {"asset_has_any_tag", {CValue(0), CValue("t")}, "asset_has_any_tag() - asset type argument is required"},
        {"asset_clear_tags", {CValue(0)}, "asset_clear_tags() - asset type argument is required"},
        {"asset_get_tags", {CValue(0)}, "asset_get_tags() - asset type argument is required"},
        {"tag_get_assets", {}, "tag_get_assets() - wrong number of arguments"},
        {"tag_get_asset_ids", {CValue("t")}, "tag_get_asset_ids() - wrong number of arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.builtin);
        std::vector<CValue> args = c.args;
        EXPECT_EQ(ReportOf([&] { CallBuiltinByName(c.builtin, args); }), c.report);
    }
    // A failed array builtin still returns an empty array.
    CValue tags;
    // tags lives outside the lambda so that the value returned after the report can be checked.
    ReportOf([&] { tags = CallBuiltinByName("asset_get_tags", {CValue(0)}); });
    EXPECT_EQ(RValue_Kind(tags.raw()), VALUE_ARRAY);

    SpriteFixture_Add({.name = "spr_a"});
    m_debug.clear();
    EXPECT_EQ(CallBuiltinByName("asset_add_tags", {CValue("spr_a"), CValue(3.0)}).raw()->real, 0);
    EXPECT_EQ(m_debug, "asset_add_tags: parameter 2 should be string or array of strings\n");
    m_debug.clear();
    // No asset carries this tag, which gives an empty array. As a tag list that counts as invalid
    // rather than as trivially fulfilled, so asset_has_tags answers 0.
    CValue empty = CallBuiltinByName("tag_get_assets", {CValue("__none__")});
    EXPECT_EQ(CallBuiltinByName("asset_has_tags", {CValue("spr_a"), empty}).raw()->real, 0);
    EXPECT_EQ(m_debug, "asset_has_tag: array parameter 2 invalid\n");
}

}  // namespace
