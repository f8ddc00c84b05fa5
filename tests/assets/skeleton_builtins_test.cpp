// The skeleton builtins through the builtin table: the "none" results of an
// instance without skeleton, animation setting with the image_index reset,
// positions, skins as names and structs, attachments from sprites, bounds,
// the sprite name lists with their errors, slot and bone maps, and the
// draw_skeleton_instance messages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/assets/skeleton_builtins.h"
#include "engine/assets/spine/spine_state.h"
#include "engine/assets/sprite_builtins.h"
#include "engine/code/function_table.h"
#include "engine/core/time_source.h"
#include "engine/draw/skeleton_draw.h"
#include "engine/graphics/graphics_builtins.h"
#include "tests/support/skeleton_test_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/sprite_fixture.h"

namespace {

// Fixture that calls the builtins through the function table, as a script would, against two
// instances: m_self shows the fixture's skeletal sprite and m_plain has sprite -1, so it has no
// skeleton. The helpers turn a result into a number, a text or a list of texts that a test can
// compare in one line.
class SkeletonBuiltinsTest : public SkeletonTest {
protected:
    // The base fixture goes first because m_sprite and NewInstance come from it. The three
    // register calls fill the function table, which TearDown empties again before the base is
    // taken down, so a test starts with these builtins and adds others itself.
    void SetUp() override {
        SkeletonTest::SetUp();
        Skeleton_RegisterBuiltins();
        SkeletonDraw_RegisterBuiltins();
        Skeleton_RegisterSlotBuiltins();
        m_self = NewInstance(100010, m_sprite);
        m_plain = NewInstance(100011, -1);
    }
    void TearDown() override {
        Function_FreeTable();
        SkeletonTest::TearDown();
    }
    // A null self means m_self, so a test names an instance just when it wants the one without a
    // skeleton. It follows that this helper cannot be used to call a builtin with no instance.
    CValue Call(const char* name, std::vector<CValue> args, CInstance* self = nullptr) {
        return CallBuiltinByName(name, std::move(args), self ? self : m_self);
    }
    // Reads the number field without looking at the kind. A bool true also reads as 1 here, so
    // tests that care whether a result is a bool or a real check RValue_Kind separately.
    double Real(const char* name, std::vector<CValue> args, CInstance* self = nullptr) {
        return Call(name, std::move(args), self).raw()->real;
    }
    // The marker text keeps a result that is no string apart from an empty string, which several
    // builtins give as a proper answer.
    static std::string Text(const CValue& v) {
        const char* t = RValue_GetStringOrNull(v.raw());
        return t ? t : "<not a string>";
    }
    // Flattens an array result to texts. Strings get single quotes, so the string '4' and the
    // number 4 stay different, and an empty string shows as ''. Numbers go through %g: 22.5 gives
    // "22.5" and 90 gives "90". A result that is not an array, or has no array behind it, gives a
    // one-element marker list, so a comparison fails with a readable message.
    static std::vector<std::string> Elements(const CValue& v) {
        std::vector<std::string> out;
        const RValue* r = v.raw();
        if (RValue_Kind(r) != VALUE_ARRAY || r->arr == nullptr) return {"<not an array>"};
        for (int32_t i = 0; i < r->arr->m_length; ++i) {
            const RValue* e = &r->arr->m_elements[i];
            if (RValue_Kind(e) == VALUE_STRING) {
                out.push_back("'" + std::string(RValue_GetStringOrNull(e)) + "'");
            } else {
                char buffer[32];
                std::snprintf(buffer, sizeof(buffer), "%g", e->real);
                out.push_back(buffer);
            }
        }
        return out;
    }
    CSkeletonInstance* State() { return Instance_GetSkeletonAnimation(m_self); }

    CInstance* m_self = nullptr;
    CInstance* m_plain = nullptr;
    // Not installed by SetUp. A test that needs lists or maps calls Install() first, and
    // ListArgumentsNeedTheDataStructures depends on that not having happened.
    FakeDataStructures m_ds;
};

// The column "none" holds both the expected number and a code for the expected kind. The codes -2
// and -3 are free for this because no builtin in the table is expected to return them as numbers,
// while 0 and -1 are real results and are compared as such.
TEST_F(SkeletonBuiltinsTest, WithoutASkeletonEveryBuiltinGivesItsNoneResult) {
    const struct {
        const char* name;
        std::vector<CValue> args;
        double none;  // NAN: a string result "", -2: undefined, -3: bool false
    } cases[] = {
        {"skeleton_animation_set", {"walk"}, 0},
        {"skeleton_animation_set_ext", {"walk", 1.0}, -1},
        {"skeleton_animation_get", {}, NAN},
        {"skeleton_animation_clear", {0.0}, 0},
        {"skeleton_animation_mix", {"walk", "idle", 1.0}, -1},
        {"skeleton_animation_get_duration", {"walk"}, 0},
        {"skeleton_animation_get_frames", {"walk"}, 0},
        {"skeleton_animation_get_frame", {0.0}, -1},
        {"skeleton_animation_set_frame", {0.0, 3.0}, 0},
        {"skeleton_animation_get_position", {0.0}, -1},
        {"skeleton_animation_set_position", {0.0, 0.5}, 0},
        {"skeleton_animation_is_finished", {0.0}, -3},
        {"skeleton_animation_is_looping", {0.0}, -3},
        {"skeleton_skin_set", {"alt"}, -1},
        {"skeleton_skin_get", {}, NAN},
        {"skeleton_attachment_set", {"head", "hat"}, -1},
        {"skeleton_attachment_get", {"head"}, NAN},
        {"skeleton_attachment_destroy", {"gem"}, -2},
        {"skeleton_attachment_exists", {"gem"}, -2},
        {"skeleton_collision_draw_set", {1.0}, -1},
        {"skeleton_bone_data_get", {"hip", 0.0}, -1},
        {"skeleton_slot_colour_set", {"head", 255.0, 1.0}, -1},
        {"skeleton_slot_color_get", {"head"}, -1},
        {"skeleton_slot_alpha_get", {"head"}, -1},
        {"skeleton_slot_data_instance", {0.0}, -1},
        {"skeleton_get_num_bounds", {}, 0},
    };
    for (const auto& c : cases) {
        const CValue r = Call(c.name, c.args, m_plain);
        // NAN has to be recognised with isnan and before the other tests, since NAN compares
        // unequal even to itself and would otherwise fall through to the number branch.
        if (std::isnan(c.none)) {
            EXPECT_EQ(Text(r), "") << c.name;
        } else if (c.none == -2) {
            EXPECT_EQ(RValue_Kind(r.raw()), VALUE_UNDEFINED) << c.name;
        } else if (c.none == -3) {
            EXPECT_EQ(RValue_Kind(r.raw()), VALUE_BOOL) << c.name;
            EXPECT_EQ(r.raw()->real, 0) << c.name;
        } else {
            EXPECT_EQ(RValue_Kind(r.raw()), VALUE_REAL) << c.name;
            EXPECT_EQ(r.raw()->real, c.none) << c.name;
        }
    }
    // The array builtins keep their shape without a skeleton: four zeros for the extent, a point
    // count of 0 with an empty name for the bounds, and a single -1 for the event frames. A script
    // can index the result without checking first.
    EXPECT_EQ(Elements(Call("skeleton_get_minmax", {}, m_plain)), (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_EQ(Elements(Call("skeleton_get_bounds", {0.0}, m_plain)), (std::vector<std::string>{"0", "''"}));
    EXPECT_EQ(Elements(Call("skeleton_animation_get_event_frames", {"walk", "step"}, m_plain)),
              (std::vector<std::string>{"-1"}));
    // After the whole table has run, the plain instance must still have no skeleton state: asking
    // a builtin about it may not create one as a side effect.
    EXPECT_EQ(m_plain->m_pSkeletonAnimation, nullptr);
    EXPECT_FALSE(ErrorOccurred());
}

// Follows one instance through a chain of calls, so the order matters: the skeleton starts on
// walk, goes to idle without a mix, and returns to walk after a mix from idle to walk has been
// set. image_index is put to 7 before both changes to show whether the call resets it.
TEST_F(SkeletonBuiltinsTest, AnimationSetResetsTheFrameUnlessItMixes) {
    m_self->m_imageIndex = 7;
    EXPECT_EQ(Real("skeleton_animation_set", {"idle"}), 1);
    EXPECT_EQ(m_self->m_imageIndex, 0) << "no mix from walk";
    EXPECT_EQ(Text(Call("skeleton_animation_get", {})), "idle");
    EXPECT_EQ(Real("skeleton_animation_mix", {"idle", "walk", 0.5}), 1);
    m_self->m_imageIndex = 7;
    // The second argument is the loop flag. Leaving it out, as in the call above, is allowed, and
    // 0 makes the track play once, which the looping query below confirms.
    EXPECT_EQ(Real("skeleton_animation_set", {"walk", 0.0}), 1);
    EXPECT_EQ(m_self->m_imageIndex, 7) << "a mix keeps image_index";
    EXPECT_EQ(RValue_Kind(Call("skeleton_animation_is_looping", {0.0}).raw()), VALUE_BOOL);
    EXPECT_EQ(Real("skeleton_animation_is_looping", {0.0}), 0) << "the loop argument";
    // The last argument is the track. Track 2 gets idle beside whatever track 0 plays, and a track
    // that was not used or has been cleared gives an empty name. Clearing returns 0 even when it
    // worked, so the result says nothing about success.
    EXPECT_EQ(Real("skeleton_animation_set_ext", {"idle", 2.0}), 1);
    EXPECT_EQ(Text(Call("skeleton_animation_get_ext", {2.0})), "idle");
    EXPECT_EQ(Text(Call("skeleton_animation_get_ext", {5.0})), "");
    EXPECT_EQ(Real("skeleton_animation_clear", {2.0}), 0);
    EXPECT_EQ(Text(Call("skeleton_animation_get_ext", {2.0})), "");
    // Frames are seconds times the counting rate: idle lasts 2 s, at 30 frames per second 60
    // frames. Event frames are not rounded, so the events at 0.5 s and 0.75 s of walk come out as
    // 15 and 22.5.
    EXPECT_EQ(Real("skeleton_animation_get_duration", {"idle"}), 2);
    EXPECT_EQ(Real("skeleton_animation_get_frames", {"idle"}), 60);
    EXPECT_EQ(Elements(Call("skeleton_animation_get_event_frames", {"walk", "step"})),
              (std::vector<std::string>{"15", "22.5"}));
}

TEST_F(SkeletonBuiltinsTest, PositionsDropTheIntegerPartAndWrapNegatives) {
    TimeSource_SetFPS(30.0);  // a 30-frame walk at the game speed
    const struct {
        double position, frame;
    } cases[] = {{1.0, 0}, {0.999, 29}, {-0.25, 22}, {0.5, 15}, {2.5, 15}};
    for (const auto& c : cases) {
        EXPECT_EQ(Real("skeleton_animation_set_position", {0.0, c.position}), 0);
        EXPECT_NEAR(Real("skeleton_animation_get_frame", {0.0}), c.frame, 1e-3) << c.position;
    }
    // The loop's last case, 2.5, is still in force here, so the position reads 0.5 and not the 2.5
    // that was passed. Setting frame 6 of 30 then gives 6 / 30 = 0.2.
    EXPECT_NEAR(Real("skeleton_animation_get_position", {0.0}), 0.5, 1e-6);
    EXPECT_EQ(Real("skeleton_animation_set_frame", {0.0, 6.0}), 0);
    EXPECT_NEAR(Real("skeleton_animation_get_position", {0.0}), 0.2, 1e-6);
    // An empty track gives -1, which cannot be mistaken for position 0, the start of an animation.
    EXPECT_EQ(Real("skeleton_animation_get_position", {4.0}), -1) << "an empty track";
}

TEST_F(SkeletonBuiltinsTest, SkinsByNameAndByStruct) {
    EXPECT_EQ(Real("skeleton_skin_set", {"alt"}), 1);
    EXPECT_EQ(Text(Call("skeleton_skin_get", {})), "alt");
    CValue names;
    // The string vector is a temporary that lives until the end of this statement, long enough for
    // the call that fills the array. Storing its data() pointer for later use would leave it
    // dangling.
    RValue_SetMixedArray(names.raw(), 2, nullptr, std::vector<const char*>{"default", "alt"}.data());
    CValue skin = Call("skeleton_skin_create", {"mine", names});
    ASSERT_EQ(RValue_Kind(skin.raw()), VALUE_OBJECT);
    EXPECT_EQ(skin.raw()->obj->m_kind, OBJECT_KIND_SKELETON_SKIN);
    EXPECT_EQ(Real("skeleton_skin_set", {skin}), -1) << "a struct sets the skin but the result stays -1";
    EXPECT_EQ(Text(Call("skeleton_skin_get", {})), "mine");

    // The two indices in these messages count differently: "argument 2" is the second argument
    // counted from one, while "[array element 1]" is counted from zero and names the second
    // element.
    EXPECT_EQ(ReportOf([&] { Call("skeleton_skin_create", {"bad", 3.0}); }),
              "skeleton_skin_create argument 2 incorrect type (number) expecting an Array");
    CValue mixed;
    const double numbers[2] = {0, 5};
    // Where the string pointer is null the number at the same index is taken, so the array is
    // "alt" followed by 5. The first element is valid, which shows that the check walks on through
    // the array. The call uses m_plain, so the element check does not depend on a skeleton.
    RValue_SetMixedArray(mixed.raw(), 2, numbers, std::vector<const char*>{"alt", nullptr}.data());
    EXPECT_EQ(ReportOf([&] { Call("skeleton_skin_create", {"half", mixed}, m_plain); }),
              "skeleton_skin_create argument 2 [array element 1] incorrect type (number) expecting a String");
}

TEST_F(SkeletonBuiltinsTest, AttachmentsBySpriteNameAndCustomCreation) {
    // A sprite index given where a name is expected makes an attachment named after the sprite.
    // That is why the slot then reports "spr_gem", and why skeleton_attachment_exists finds that
    // name although nothing created it explicitly.
    const int32_t gem = SpriteFixture_Add({.name = "spr_gem", .width = 8, .height = 8});
    EXPECT_EQ(Real("skeleton_attachment_set", {"cape", double(gem)}), 1);
    EXPECT_EQ(Text(Call("skeleton_attachment_get", {"cape"})), "spr_gem") << "made from the sprite first";
    EXPECT_EQ(Real("skeleton_attachment_exists", {"spr_gem"}), 1);
    EXPECT_EQ(RValue_Kind(Call("skeleton_attachment_exists", {"spr_gem"}).raw()), VALUE_BOOL);
    EXPECT_EQ(Real("skeleton_attachment_set", {"cape", 999.0}), 1);
    EXPECT_EQ(Text(Call("skeleton_attachment_get", {"cape"})), "") << "a missing sprite clears the slot";
    EXPECT_EQ(Real("skeleton_attachment_set", {"head", "hat"}), 1);
    EXPECT_EQ(Text(Call("skeleton_attachment_get", {"head"})), "hat");

    // After the name and sprite come the frame, the origin, the two scales and the rotation. Frame
    // 0 works, and frame -1 is refused with -1 and makes no attachment.
    EXPECT_EQ(Real("skeleton_attachment_create", {"ring", double(gem), 0.0, 4.0, 4.0, 1.0, 1.0, 0.0}), 1);
    EXPECT_EQ(Real("skeleton_attachment_create", {"ring2", double(gem), -1.0, 4.0, 4.0, 1.0, 1.0, 0.0}), -1);
    EXPECT_EQ(Real("skeleton_attachment_create_colour", {"tinted", double(gem), 0.0, 0.0, 0.0, 1.0, 1.0, 0.0,
                                                         255.0, 0.5}),
              1);
    // New attachments go to the end of the list, so back() is the one just made. The colour 255
    // has its low byte set, which is red: r is 1 and g is 0, and the separate alpha argument ends
    // up in a.
    const SkRegionAttachment* tinted = State()->customAttachments.back().get();
    EXPECT_FLOAT_EQ(tinted->color.r, 1);
    EXPECT_FLOAT_EQ(tinted->color.g, 0);
    EXPECT_FLOAT_EQ(tinted->color.a, 0.5f);
    // Create and replace differ in what an existing name means. Replacing "ring" is silent and
    // returns 1, while creating it a second time raises the error below.
    EXPECT_EQ(Real("skeleton_attachment_replace", {"ring", double(gem), 0.0, 0.0, 0.0, 2.0, 2.0, 0.0}), 1);
    EXPECT_FALSE(ErrorOccurred()) << "replacing reports nothing";
    EXPECT_EQ(ReportOf([&] { Call("skeleton_attachment_create", {"ring", double(gem), 0.0, 0.0, 0.0, 1.0, 1.0, 0.0}); }),
              "Custom attachment with name 'ring' already exists");
    // Changes the sprite itself, so this comes after the steps that need gem as a bitmap. The
    // refusal is a line in the release output and a result of -1, not a script error.
    Sprite_Data(gem)->type = SPRITE_VECTOR;
    EXPECT_EQ(Real("skeleton_attachment_create", {"vec", double(gem), 0.0, 0.0, 0.0, 1.0, 1.0, 0.0}), -1);
    EXPECT_NE(ReleaseText().find("ERROR: Sprite 'spr_gem' is not valid for use as an attachment (must be a bitmap)\n"),
              std::string::npos);

    // The capture starts here so that it holds just the output of the two destroy calls. The first
    // removes the attachment without a word; the second finds nothing and writes the one expected
    // line.
    ConsoleCapture debug(DebugConsole);
    Call("skeleton_attachment_destroy", {"ring"});
    Call("skeleton_attachment_destroy", {"ring"});
    EXPECT_EQ(debug.Text(), "skeleton_attachment_destroy: Attempted to destroy non-existant attachment 'ring'\n");
}

TEST_F(SkeletonBuiltinsTest, BoundsAndCollisionDrawing) {
    // Bounds are read from the posed skeleton, so it is posed at (100, 200) first. The box then
    // covers x 90 to 110 and y 180 to 200, and the extent lists it as left, top, right, bottom.
    State()->Update(0, 100, 200, 1, 1, 0, nullptr, nullptr);
    EXPECT_EQ(Real("skeleton_get_num_bounds", {}), 1);
    EXPECT_EQ(Elements(Call("skeleton_get_minmax", {})), (std::vector<std::string>{"90", "180", "110", "200"}));
    // The layout is the point count, the polygon's name, then x and y for each point: 4 points
    // give 2 + 8 = 10 elements. An index outside the range gives a count of 0 and an empty name
    // instead of an error.
    EXPECT_EQ(Elements(Call("skeleton_get_bounds", {0.0})),
              (std::vector<std::string>{"4", "'box'", "90", "200", "110", "200", "110", "180", "90", "180"}));
    EXPECT_EQ(Elements(Call("skeleton_get_bounds", {-1.0})), (std::vector<std::string>{"0", "''"}));
    EXPECT_EQ(Real("skeleton_collision_draw_set", {1.0}), 1);
    EXPECT_TRUE(State()->drawCollision);
}

TEST_F(SkeletonBuiltinsTest, SlotColoursThroughBothSpellings) {
    // Colour and alpha are set together but read apart. The colour comes back with its top byte at
    // FF although alpha is 0.25, so a script must ask for alpha separately. An unknown slot reads
    // as opaque white, 4294967295, unlike the -1 of an instance without a skeleton.
    EXPECT_EQ(Real("skeleton_slot_colour_set", {"head", double(0x00FF00), 0.25}), 1);
    EXPECT_EQ(Real("skeleton_slot_color_get", {"head"}), double(0xFF00FF00u));
    EXPECT_EQ(Real("skeleton_slot_alpha_get", {"head"}), 0.25);
    EXPECT_EQ(Real("skeleton_slot_colour_get", {"tail"}), 4294967295.0);
}

TEST_F(SkeletonBuiltinsTest, SpriteListsCheckTheSpriteThenTheListAndAppend) {
    const int32_t gem = SpriteFixture_Add({.name = "spr_gem"});
    m_ds.Install();
    const int32_t list = m_ds.NewList();
    // The list starts with an entry so that the comparison shows names being appended after it.
    // The call returns -1 even though it filled the list, so the list is what has to be checked.
    m_ds.lists[size_t(list)].emplace_back(std::string("kept"));
    EXPECT_EQ(Real("skeleton_animation_list", {double(m_sprite), double(list)}), -1);
    EXPECT_EQ(m_ds.Strings(list), (std::vector<std::string>{"kept", "walk", "idle"}));
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"skeleton_animation_list", "skeleton_animation_list: Sprite is not a Skeleton"},
        {"skeleton_skin_list", "skeleton_skin_list: Sprite is not a Skeleton"},
        {"skeleton_bone_list", "skeleton_bone_list: Sprite is not a Skeleton"},
        {"skeleton_slot_list", "skeleton_slot_list: Sprite is not a Skeleton"},
        {"skeleton_slot_data", "skeleton_slot_map: Sprite is not a Skeleton"},
    };
    // Each builtin gets a wrong sprite with a good list, then a good sprite with list 42, which
    // does not exist. Messages are compared exactly, and the one from skeleton_slot_data begins
    // with skeleton_slot_map.
    for (const auto& c : cases) {
        EXPECT_EQ(ReportOf([&] { Call(c.name, {double(gem), double(list)}); }), c.message) << c.name;
        EXPECT_EQ(ReportOf([&] { Call(c.name, {double(m_sprite), 42.0}); }), "Data structure with index does not exist.")
            << c.name;
    }
    const int32_t bones = m_ds.NewList();
    Call("skeleton_bone_list", {double(m_sprite), double(bones)});
    EXPECT_EQ(m_ds.Strings(bones), (std::vector<std::string>{"root", "hip", "arm"}));
    const int32_t slots = m_ds.NewList();
    EXPECT_EQ(Real("skeleton_slot_data", {double(m_sprite), double(slots)}), 1);
    ASSERT_EQ(m_ds.lists[size_t(slots)].size(), 4u);
    // Slot data adds one map per slot and stores the map's index in the list as a number.
    // std::get<double> throws if the entry is a string, so it also checks that. Entry 3 is cape,
    // which has no attachment in the set-up pose and therefore says "(none)".
    const int32_t cape = int32_t(std::get<double>(m_ds.lists[size_t(slots)][3]));
    EXPECT_EQ(m_ds.Text(cape, "name"), "cape");
    EXPECT_EQ(m_ds.Text(cape, "bone"), "hip");
    EXPECT_EQ(m_ds.Text(cape, "attachment"), "(none)");
    const int32_t mine = m_ds.NewList();
    // Changes this instance's head slot, so the instance variant must report the current
    // attachment, and it takes just the list because the calling instance supplies the skeleton.
    Call("skeleton_attachment_set", {"head", "hat"});
    EXPECT_EQ(Real("skeleton_slot_data_instance", {double(mine)}), 1);
    const int32_t head = int32_t(std::get<double>(m_ds.lists[size_t(mine)][1]));
    EXPECT_EQ(m_ds.Text(head, "attachment"), "hat") << "the instance's current attachment";
}

TEST_F(SkeletonBuiltinsTest, ListArgumentsNeedTheDataStructures) {
    // No ds_list exists without the data structures behind the services.
    EXPECT_EQ(ReportOf([&] { Call("skeleton_bone_list", {double(m_sprite), 0.0}); }),
              "Data structure with index does not exist.");
    EXPECT_EQ(ReportOf([&] { Call("skeleton_find_slot", {100.0, 190.0, 0.0}); }),
              "Data structure with index does not exist.");
    // These return 0 without raising an error, unlike the list builtins above, so a script has to
    // look at the result.
    EXPECT_EQ(Real("skeleton_bone_data_get", {"hip", 0.0}), 0) << "the bone maps report failure instead";
    EXPECT_EQ(Real("skeleton_bone_state_set", {"hip", 0.0}), 0);
}

TEST_F(SkeletonBuiltinsTest, BoneMapsAndSlotsUnderAPoint) {
    m_ds.Install();
    const int32_t map = m_ds.NewMap();
    EXPECT_EQ(Real("skeleton_bone_data_get", {"arm", double(map)}), 1);
    EXPECT_EQ(m_ds.Real(map, "angle"), 90);
    // Both kinds of bad input give 0 here: a bone that is not in the skeleton, and below, map 77,
    // which was not created.
    EXPECT_EQ(Real("skeleton_bone_data_get", {"leg", double(map)}), 0);
    EXPECT_EQ(Real("skeleton_bone_state_get", {"arm", double(map)}), 1);
    EXPECT_EQ(Real("skeleton_bone_state_set", {"arm", double(map)}), 1);
    EXPECT_EQ(Real("skeleton_bone_data_set", {"arm", 77.0}), 0);
    const int32_t list = m_ds.NewList();
    // The point (105, 185) lies in both head and body. The slot drawn on top comes first in the
    // list.
    Call("skeleton_find_slot", {105.0, 185.0, double(list)});
    EXPECT_EQ(m_ds.Strings(list), (std::vector<std::string>{"head", "body"}));
}

TEST_F(SkeletonBuiltinsTest, DrawSkeletonInstanceNamesWhatIsMissing) {
    ConsoleCapture debug(DebugConsole);
    // Passes the full 11 arguments, so the call gets as far as looking up the instance. The
    // message says skeleton_draw_instance, which is not the builtin's registered name.
    Call("draw_skeleton_instance", {-4.0, "walk", "default", 0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 255.0, 1.0});
    EXPECT_EQ(debug.Text(), "skeleton_draw_instance: could not find specified instance -4\n");
    EXPECT_EQ(ReportOf([&] { Call("draw_skeleton_instance", {1.0, "walk", "default", 0.0}); }),
              "draw_skeleton_instance() - wrong number of arguments")
        << "registered with 4, the other 7 must be there";
}

}  // namespace

namespace {

// Two skeletal sprites fail at different depths: spr_bare has no skeleton object, and spr_pageless
// has a loaded skeleton whose page has no texture. Both give -1, so the console text is what tells
// the cases apart. It is compared as a whole, which also rules out extra lines.
TEST_F(SkeletonBuiltinsTest, PrefetchAndFlushWalkTheAtlasPages) {
    // The fixture registers just the skeleton and drawing builtins; sprite_prefetch and
    // sprite_flush come from this group. TearDown frees the whole table, including these.
    Sprite_RegisterBuiltins();
    auto* bare = new CSprite();
    bare->type = SPRITE_SKELETAL;
    bare->frameCount = 2147483647;
    const int32_t noSkeleton = Sprite_Add(bare, "spr_bare");
    auto* pageless = new CSprite();
    pageless->type = SPRITE_SKELETAL;
    pageless->frameCount = 2147483647;
    pageless->skeleton = new CSkeletonSprite();
    // No image file of the page's name exists: the page gets no texture.
    ASSERT_TRUE(pageless->skeleton->LoadFromTexts(SkeletonFixture_Atlas(), std::strlen(SkeletonFixture_Atlas()),
                                                  SkeletonFixture_Json(), std::strlen(SkeletonFixture_Json()), ""));
    const int32_t noTexture = Sprite_Add(pageless, "spr_pageless");
    ConsoleCapture debug(DebugConsole);
    EXPECT_EQ(Real("sprite_prefetch", {double(noSkeleton)}), -1);
    EXPECT_EQ(Real("sprite_prefetch", {double(noTexture)}), -1);
    EXPECT_EQ(Real("sprite_flush", {double(noTexture)}), -1);
    EXPECT_EQ(debug.Text(), "sprite_prefetch: spine sprite does not have skeleton (sprite id " +
                                std::to_string(noSkeleton) + ")\n" +
                                "sprite_prefetch: spine sprite atlas texture not valid (sprite id " +
                                std::to_string(noTexture) + ")\n" +
                                "sprite_flush: spine sprite atlas texture not valid (sprite id " +
                                std::to_string(noTexture) + ")\n");
}

}  // namespace
