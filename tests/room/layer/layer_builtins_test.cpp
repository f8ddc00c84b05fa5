// Layer builtins: creating, naming, finding and destroying layers, offsets,
// visibility, depth, scripts, the target room, the forced draw depth, the
// element queries and moves, the instances of a layer, and the background
// and sprite element families.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/assets_state.h"
#include "engine/assets/sprite.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_builtins.h"
#include "engine/room/room_instances.h"
#include "engine/draw/sprite_element.h"
#include "engine/value/instance.h"
#include "tests/room/tilemap_fixture.h"

namespace {

// Bit in m_instanceFlags that marks an instance as deactivated. It is separate from bit 0x1, which
// an element test below sets to mark an instance as destroyed.
constexpr uint32_t kInstanceDeactivatedFlag = 0x2;

// Adds two result converters to the fixture's Call and Num, so that tests can compare whole arrays
// and reuse returned ids as arguments. The fixture supplies room, the layer named "Tiles" at depth
// 0, and the destroyed list, which the tests share.
class LayerBuiltinsTest : public LayerBuiltinTest {
protected:
    // Reads the elements through their real member without conversion, so it suits arrays of
    // numbers only. A result that is not an array gives {-999}, which makes the comparison fail
    // instead of reading arr from a value that holds something else.
    std::vector<double> Array(const char* name, std::vector<CValue> args) {
        CValue v = Call(name, std::move(args));
        std::vector<double> out;
        if (RValue_Kind(v.raw()) != VALUE_ARRAY) return {-999};
        for (int32_t i = 0; i < v.raw()->arr->m_length; ++i) out.push_back(v.raw()->arr->m_elements[i].real);
        return out;
    }
    // Builtins return ids as reals. The cast gives back the integer, which can be passed on as an
    // argument or compared with CLayer::id.
    int32_t Id(const char* name, std::vector<CValue> args) { return static_cast<int32_t>(Num(name, std::move(args))); }
};

TEST_F(LayerBuiltinsTest, CreatedLayersAreNamedByIdAndOrderedByDepth) {
    // The layers are made in the order 100, 0, 100, so creation order and depth order differ. The
    // list sorts by rising depth, and a new layer goes after those already at its depth: the
    // fixture's layer, b, a, c.
    const int32_t a = Id("layer_create", {100});
    const int32_t b = Id("layer_create", {0});
    const int32_t c = Id("layer_create", {100, "Named"});
    // The default name is the id in lower-case hexadecimal, so an id of 26 would give "_layer_1a".
    // Seven characters of prefix, at most eight digits and the terminator fit easily in 32 bytes.
    char expected[32];
    snprintf(expected, sizeof expected, "_layer_%x", a);
    CValue name = Call("layer_get_name", {a});
    EXPECT_STREQ(RValue_GetStringOrNull(name.raw()), expected);
    EXPECT_EQ(Layers(room), "0:" + std::to_string(layer->id) + " 0:" + std::to_string(b) + " 100:" +
                                std::to_string(a) + " 100:" + std::to_string(c));
    // The dynamic layer shares depth 100 with a and c, so this one layer checks that both the full
    // listing and the query by depth skip it.
    Layer_CreateDynamic(room, 100);
    EXPECT_EQ(Array("layer_get_all", {}), (std::vector<double>{double(layer->id), double(b), double(a), double(c)}))
        << "dynamic layers are left out";
    EXPECT_EQ(Array("layer_get_id_at_depth", {100}), (std::vector<double>{double(a), double(c)}));
    // Depth 7 now holds nothing but a dynamic layer. The query still returns an array, with -1 as
    // its single element; a plain number -1 would come out of Array as -999 and fail.
    Layer_CreateDynamic(room, 7);
    EXPECT_EQ(Array("layer_get_id_at_depth", {7}), std::vector<double>{-1});
    EXPECT_EQ(Num("layer_get_id", {"named"}), c) << "names match ignoring case";
    EXPECT_EQ(Num("layer_get_id", {"nothing"}), -1);
    // layer_get_id takes its argument as a name even when it is a number, whereas the field
    // builtins below take a number as a layer id. The lookup of 12 must therefore return the id of
    // the layer whose name is the text "12".
    const int32_t numeric = Id("layer_create", {5, "12"});
    EXPECT_EQ(Num("layer_get_id", {12}), numeric) << "a number is looked up as its text";
    EXPECT_EQ(ReportOf([&] { Num("layer_create", {}); }), "layer_create() - must have at least 1 argument");
}

TEST_F(LayerBuiltinsTest, MissingLayersGiveEachBuiltinsDefaultAndLine) {
    // One call on a layer or element that does not exist: the value it must return and the exact
    // debug text it must leave, newline included.
    struct Case {
        const char* builtin;
        std::vector<CValue> args;
        double expected;
        const char* line;
    };
    // The name "none" and the number 999 stand for things the room does not hold. The default
    // depends on the builtin: layer_get_x and layer_get_visible give 0, which is also a valid
    // answer for a real layer, while layer_get_depth and the setters give -1. Script code can rely
    // on these values, so a shared lookup helper must keep them apart.
    const Case cases[] = {
        {"layer_get_x", {"none"}, 0, ""},
        {"layer_get_vspeed", {999}, 0, ""},
        {"layer_get_depth", {999}, -1, "layer_get_depth() - layer not found in current room\n"},
        {"layer_get_visible", {999}, 0, "layer_get_visible() - could not find specified layer in current room\n"},
        {"layer_set_visible", {999, 1}, -1, "layer_set_visible() - could not find specified layer in current room\n"},
        {"layer_destroy", {999}, -1, "layer_destroy() - layer not found in current room\n"},
        {"layer_depth", {999, 3}, -1, "layer_depth() - can't find specified layer\n"},
        {"layer_get_all_elements", {999}, -1, "layer_get_all_elements() - can't find specified layer\n"},
        {"layer_exists", {999}, 0, ""},
        {"layer_get_shader", {999}, -1, ""},
        {"layer_get_element_type", {999}, -1, "layer_get_element_type() - can't find specified element\n"},
        {"layer_element_move", {999, layer->id}, -1, "layer_element_move() - can't find specified element\n"},
        {"layer_has_instance", {999, 100001}, 0, "layer_has_instance() - could not find specified layer in current room\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.builtin);
        // Debug output adds up across calls, so it is cleared for each case; otherwise the text of
        // an earlier row would be compared with this row's line.
        ClearDebug();
        EXPECT_EQ(Num(c.builtin, c.args), c.expected);
        EXPECT_EQ(Debug(), c.line);
    }
    // Without a current room the element query reports the room itself rather than a missing
    // element, and layer_get_all returns the number -1 instead of an array.
    SetCurrent(nullptr);
    ClearDebug();
    EXPECT_EQ(Num("layer_get_element_layer", {0}), -1);
    EXPECT_EQ(Debug(), "layer_get_element_layer() - room is invalid\n");
    EXPECT_EQ(Num("layer_get_all", {}), -1) << "no room: the default";
}

TEST_F(LayerBuiltinsTest, LayerFieldsAreSetAndReadByNameOrId) {
    // The setters name the layer by lower-case name, by id and by upper-case name, and most
    // getters read through another form, so all forms must reach the same layer. Values such as
    // 12.5 and 0.25 are exact in binary, which lets EXPECT_EQ compare them whether they are stored
    // as float or double.
    Num("layer_x", {"tiles", 12.5});
    Num("layer_y", {layer->id, -3});
    Num("layer_hspeed", {layer->id, 2});
    Num("layer_vspeed", {"TILES", 0.25});
    Num("layer_set_visible", {layer->id, 0.5});
    Num("layer_shader", {layer->id, 4});
    EXPECT_EQ(Num("layer_get_x", {layer->id}), 12.5);
    EXPECT_EQ(Num("layer_get_y", {"Tiles"}), -3);
    EXPECT_EQ(Num("layer_get_hspeed", {layer->id}), 2);
    EXPECT_EQ(Num("layer_get_vspeed", {layer->id}), 0.25);
    EXPECT_EQ(Num("layer_get_visible", {layer->id}), 0) << "0.5 is not above 0.5";
    EXPECT_EQ(Num("layer_get_shader", {layer->id}), 4);
    EXPECT_EQ(Num("layer_exists", {"Tiles"}), 1);
    // From here on the layer is looked up by name only. The fixture's layer pointer must not be
    // read after the layer has been destroyed.
    Num("layer_destroy", {"Tiles"});
    EXPECT_EQ(Num("layer_exists", {"Tiles"}), 0);
}

TEST_F(LayerBuiltinsTest, DepthMovesTheLayerAndQueuesItsInstances) {
    // Two layers already wait at depth 100, so the moved layer's place among equals shows: behind
    // both of them, not in front or between.
    CLayer* other = Layer_Create(room, 100, "Other");
    CLayer* third = Layer_Create(room, 100, "Third");
    CInstance* inst = MakeInstance(100001, 0, layer->id);
    Layer_AddInstanceToLayer(room, layer, inst);
    // The pending list is shared state, so the test measures its growth from this count instead of
    // expecting a fixed number.
    const int32_t before = Layer_PendingDepthChangeCount();
    Num("layer_depth", {layer->id, 100});
    EXPECT_EQ(Layers(room), "100:" + std::to_string(other->id) + " 100:" + std::to_string(third->id) + " 100:" +
                                std::to_string(layer->id))
        << "a layer sinking to a depth goes after the layers of that depth";
    // The instance takes the new depth at once, before any flush. What waits in the queue is the
    // later handling of that change.
    EXPECT_EQ(inst->m_depth, 100.0f);
    EXPECT_EQ(Layer_PendingDepthChangeCount(), before + 1);
    Num("layer_depth", {layer->id, 100});
    EXPECT_EQ(Layer_PendingDepthChangeCount(), before + 1) << "the same depth changes nothing";
    // Empties the shared pending list, so that no pointer to this test's instance stays queued
    // after the test.
    Layer_FlushDepthChanges();
}

TEST_F(LayerBuiltinsTest, ScriptsAcceptNumbersOnlyAndAreReadBack) {
    Num("layer_script_begin", {layer->id, 3});
    EXPECT_EQ(Num("layer_get_script_begin", {layer->id}), 3);
    // A text argument is refused with a report, and the end script then still reads -1, its unset
    // value. The begin script set above is a separate field.
    EXPECT_EQ(ReportOf([&] { Num("layer_script_end", {layer->id, "text"}); }),
              "layer_script_end :: invalid script reference");
    EXPECT_EQ(Num("layer_get_script_end", {layer->id}), -1);
}

TEST_F(LayerBuiltinsTest, TargetRoomAndForcedDepthAreKeptUntilChanged) {
    Num("layer_set_target_room", {57});  // names no room: the current room is used
    EXPECT_EQ(Num("layer_get_target_room", {}), 57);
    EXPECT_EQ(Num("layer_exists", {"Tiles"}), 1);
    Num("layer_reset_target_room", {});
    EXPECT_EQ(Num("layer_get_target_room", {}), -1);
    Call("layer_set_target_room", {});  // no argument: nothing changes, nothing read
    EXPECT_EQ(Num("layer_get_target_room", {}), -1);

    // The forced depth is limited to 16000, so 20000 reads back as 16000. Layer_DrawDepthForced
    // must agree with the builtin, since both look at the same setting.
    Num("layer_force_draw_depth", {1, 20000});
    EXPECT_EQ(Num("layer_is_draw_depth_forced", {}), 1);
    EXPECT_EQ(Num("layer_get_forced_depth", {}), 16000);
    EXPECT_TRUE(Layer_DrawDepthForced());
    // Switches forcing off again. The flag follows the first argument, whatever depth comes with
    // it.
    Num("layer_force_draw_depth", {0, -3});
    EXPECT_EQ(Num("layer_is_draw_depth_forced", {}), 0);
    EXPECT_EQ(ReportOf([&] { Call("layer_force_draw_depth", {1}); }),
              "layer_force_draw_depth() - takes two parameters");
}

TEST_F(LayerBuiltinsTest, ElementsAreListedTypedAndMovedByTheOrderRule) {
    CLayer* target = Layer_Create(room, 10, "Target");
    CInstance* a = MakeInstance(100001);
    CInstance* b = MakeInstance(100002);
    CInstance* gone = MakeInstance(100003);
    Layer_AddInstanceToLayer(room, target, a);
    Layer_AddInstanceToLayer(room, target, b);
    Layer_AddInstanceToLayer(room, layer, gone);
    // The sprite is made before the tilemap, yet the tilemap ends up ahead of it. Each new element
    // is placed directly behind the instances, so the list runs: instance gone, map, sprite.
    const int32_t sprite = Id("layer_sprite_create", {"Tiles", 0, 0, 1});
    const int32_t map = Id("layer_tilemap_create", {"Tiles", 0, 0, 0, 1, 1});
    // These are the kind numbers that scripts see: 4 for a sprite element and 5 for a tilemap.
    EXPECT_EQ(Num("layer_get_element_type", {sprite}), 4);
    EXPECT_EQ(Num("layer_get_element_type", {map}), 5);
    EXPECT_EQ(Num("layer_get_element_layer", {map}), layer->id);
    std::vector<double> all = Array("layer_get_all_elements", {"Tiles"});
    EXPECT_EQ(all.size(), 3u);
    // The flag is set by hand, so the instance stays in the layer's element list. The query itself
    // has to leave it out, which takes the result from three entries to two.
    gone->m_instanceFlags |= 0x1;  // destroyed this step
    all = Array("layer_get_all_elements", {"Tiles"});
    EXPECT_EQ(all, (std::vector<double>{double(map), double(sprite)})) << "each new element goes right after the instances";

    const std::string before = Elements(layer);
    Num("layer_element_move", {sprite, layer->id});
    EXPECT_EQ(Elements(layer), before) << "moving onto its own layer changes nothing";
    // Instances are added at the head, so after a and then b the target reads b, a. The sprite has
    // to land behind both, the same place a newly created element would get.
    Num("layer_element_move", {sprite, target->id});
    EXPECT_EQ(Elements(target), "i100002 i100001 s" + std::to_string(sprite)) << "after the active instances";
    EXPECT_EQ(Num("layer_get_element_layer", {sprite}), target->id);
    ClearDebug();
    // The element exists but the layer id does not, so the report is about the target layer and
    // not the element.
    Num("layer_element_move", {map, 424242});
    EXPECT_EQ(Debug(), "layer_element_move() - can't find target layer\n");
}

TEST_F(LayerBuiltinsTest, InstancesOfALayerAreFoundAddedAndDestroyed) {
    CLayer* other = Layer_Create(room, 10, "Other");
    CInstance* a = MakeInstance(100001);
    // Gives a an object index that b does not share, so the lookup by object index 3 can match
    // through a alone.
    a->m_objectIndex = 3;
    CInstance* b = MakeInstance(100002);
    Layer_AddInstanceToLayer(room, layer, a);
    Layer_AddInstanceToLayer(room, other, b);
    // Wraps the builtin so each check reads as one question. The number is an instance id from
    // 100000 up and an object index below that.
    auto has = [&](const char* l, double v) {
        CValue r = Call("layer_has_instance", {l, v});
        return RValue_ToReal(r.raw()) != 0;
    };
    EXPECT_TRUE(has("Tiles", 100001));
    EXPECT_FALSE(has("Tiles", 100002));
    EXPECT_TRUE(has("Tiles", 3)) << "below 100000: an object index";
    EXPECT_FALSE(has("Tiles", 4));
    ClearDebug();
    // Instance 100002 exists on another layer and gave a plain false above. Here no instance has
    // the id at all, which also gives false but leaves a debug line.
    EXPECT_FALSE(has("Tiles", 100099));
    EXPECT_EQ(Debug(), "layer_has_instance() - could not find specified instance\n");

    // The instance is on "Other" at this point, so adding it is a move: its m_layerId changes to
    // the new layer. Both a and b are on "Tiles" afterwards, which the destroy step below depends
    // on.
    Num("layer_add_instance", {"Tiles", 100002});
    EXPECT_TRUE(has("Tiles", 100002));
    EXPECT_EQ(b->m_layerId, layer->id);
    EXPECT_EQ(ReportOf([&] { Num("layer_add_instance", {"Tiles", 100077}); }),
              "layer_add_instance() - could not find specified instance");

    // The builtin called next takes an element id, not an instance id. The room's instanceMap
    // leads from the instance id to its element; if the entry is missing, -1 is passed and the
    // checks below fail without a null being followed.
    const int32_t elementA = room->layers->instanceMap.FindValue(100001) ? (*room->layers->instanceMap.FindValue(100001))->id : -1;
    CValue ref = Call("layer_instance_get_instance", {elementA});
    EXPECT_EQ(RValue_Kind(ref.raw()), VALUE_REF);
    // The instance id sits in the low 32 bits of the reference value. The mask drops the upper
    // half, which the test does not check.
    EXPECT_EQ(static_cast<int32_t>(ref.raw()->v64 & 0xFFFFFFFF), 100001);
    EXPECT_EQ(Num("layer_instance_get_instance", {12345}), -4);

    a->m_objectIndex = 0;  // back to the fixture's object, whose Destroy event records it
    const int32_t sprite = Id("layer_sprite_create", {"Tiles", 0, 0, 1});
    Num("layer_destroy_instances", {"Tiles"});
    // Sorted because the order in which the layer's instances are destroyed is not what is tested,
    // only that both Destroy events ran.
    std::sort(destroyed.begin(), destroyed.end());
    EXPECT_EQ(destroyed, (std::vector<int32_t>{100001, 100002}));
    EXPECT_EQ(Elements(layer), "s" + std::to_string(sprite)) << "other elements stay";
    EXPECT_EQ(Num("layer_exists", {"Tiles"}), 1);
}

TEST_F(LayerBuiltinsTest, DeactivatingAndActivatingALayerStopsAtTheOtherState) {
    CInstance* a = MakeInstance(100001);
    CInstance* b = MakeInstance(100002);
    CInstance* c = MakeInstance(100003);
    c->m_instanceFlags |= kInstanceDeactivatedFlag | 0x80000;  // on the room's inactive list
    // Active instances go in at the head, so adding c, b, a in that order leaves a first and the
    // deactivated c last.
    for (CInstance* i : {c, b, a}) Layer_AddInstanceToLayer(room, layer, i);
    // The list is a, b, then c (deactivated instances at the end).
    ASSERT_EQ(Elements(layer), "i100001 i100002 i100003");
    // The walk starts at the head, marks a and b, and ends when it meets c. This relies on
    // deactivated instances being kept at the end of the list; an active one behind c would be
    // missed.
    Num("instance_deactivate_layer", {"Tiles"});
    for (CInstance* i : {a, b, c}) EXPECT_NE(i->m_instanceFlags & kInstanceDeactivatedFlag, 0u) << i->m_id;
    EXPECT_EQ(Room_ActivationChangeCount(), 2) << "the walk stops at the first deactivated instance";
    // All three are deactivated by now, so the whole list is activated, c included, although c was
    // deactivated by hand and not by the layer call.
    Num("instance_activate_layer", {"Tiles"});
    for (CInstance* i : {a, b, c}) EXPECT_EQ(i->m_instanceFlags & kInstanceDeactivatedFlag, 0u) << i->m_id;
    RoomInstances_Reset();
}

TEST_F(LayerBuiltinsTest, InstancesAddedToAStoredRoomWaitThereForItsStart) {
    CRoom* stored = nullptr;
    const int32_t index = AddStoredRoom(&stored);
    CLayer* from = Layer_CreateDynamic(stored, 40);
    CLayer* to = Layer_Create(stored, 50, "Stored");
    // The stored room knows the instance only by its id: no CInstance with id 100005 is made. The
    // element alone stands for it until the room starts.
    auto* element = static_cast<CLayerInstanceElement*>(ElementPool_Alloc(LAYER_ELEMENT_INSTANCE));
    element->instanceId = 100005;
    Layer_AddElement(stored, from, element, false);
    // The id is copied out first because the move removes the emptied layer, after which the from
    // pointer must not be read.
    const int32_t fromId = from->id;
    Num("layer_set_target_room", {index});
    // In the current room an unknown instance id raises an error. With a stored room as target the
    // id is enough, and its element moves from one layer to the other.
    Num("layer_add_instance", {"Stored", 100005});
    EXPECT_EQ(Layer_Find(stored, fromId), nullptr) << "the emptied dynamic layer goes";
    EXPECT_EQ(Elements(to), "i100005");
    EXPECT_EQ(Layer_GetInstanceLayerId(stored, 100005), to->id);
    EXPECT_TRUE(destroyed.empty());
    EXPECT_EQ(Layers(room), "0:" + std::to_string(layer->id)) << "the current room is not touched";
    // The target room lasts beyond a single call, so it is put back for whatever runs next.
    Num("layer_reset_target_room", {});
}

TEST_F(LayerBuiltinsTest, BackgroundElementsKeepTheirDescription) {
    const int32_t bg = Id("layer_background_create", {"Tiles", 5});
    ASSERT_GE(bg, 0);
    // A row with a null setter only reads, which is how the initial values are checked.
    struct Case {
        const char* setter;
        CValue value;
        const char* getter;
        double expected;
    };
    // The rows run in order on one element, so the reads of initial values must stay ahead of the
    // setters that change those fields. The two visible rows fix the threshold: 0.5 counts as off,
    // 0.6 as on.
    const Case cases[] = {
        {nullptr, 0, "layer_background_get_visible", 1},
        {nullptr, 0, "layer_background_get_blend", 4294967295.0},
        {nullptr, 0, "layer_background_get_speed", 1},
        {"layer_background_visible", 0.5, "layer_background_get_visible", 0},
        {"layer_background_visible", 0.6, "layer_background_get_visible", 1},
        {"layer_background_sprite", 9, "layer_background_get_sprite", 9},
        {"layer_background_change", 11, "layer_background_get_sprite", 11},
        {"layer_background_htiled", 1, "layer_background_get_htiled", 1},
        {"layer_background_vtiled", 1, "layer_background_get_vtiled", 1},
        {"layer_background_stretch", 1, "layer_background_get_stretch", 1},
        {"layer_background_xscale", 2.5, "layer_background_get_xscale", 2.5},
        {"layer_background_yscale", -1, "layer_background_get_yscale", -1},
        {"layer_background_blend", 0x123456, "layer_background_get_blend", 0x123456},
        {"layer_background_alpha", 0.25, "layer_background_get_alpha", 0.25},
        {"layer_background_speed", 3, "layer_background_get_speed", 3},
        {"layer_background_index", 7.5, "layer_background_get_index", 7.5},  // no sprite: not wrapped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.getter);
        if (c.setter != nullptr) {
            // Setters return -1 even when they succeed, so a change shows only through the getter.
            EXPECT_EQ(Num(c.setter, {bg, c.value}), -1);
        }
        EXPECT_EQ(Num(c.getter, {bg}), c.expected);
    }
    EXPECT_EQ(Num("layer_background_exists", {"Tiles", bg}), 1);
    EXPECT_EQ(Num("layer_sprite_exists", {"Tiles", bg}), 0);
    EXPECT_EQ(Num("layer_background_get_id", {"Tiles"}), -1) << "made at run time: no name";
    const int32_t sprite = Id("layer_sprite_create", {"Tiles", 0, 0, 1});
    // The getter checks the element's kind. A sprite element has an alpha too, but the background
    // getter answers -1 for it.
    EXPECT_EQ(Num("layer_background_get_alpha", {sprite}), -1);
    Num("layer_background_destroy", {sprite});
    EXPECT_EQ(Layer_FindElement(room, sprite), nullptr) << "any kind is removed";
    EXPECT_EQ(ReportOf([&] { Num("layer_background_create", {"none", 1}); }),
              "layer_background_create() - could not find specified layer in current room");
    EXPECT_EQ(ReportOf([&] { Num("layer_background_change", {bg}); }),
              "layer_background_sprite() - wrong number of arguments");
}

TEST_F(LayerBuiltinsTest, ImageIndexesWrapByTheSpritesFrames) {
    auto* s = new CSprite();
    s->frameCount = 4;
    const int32_t index = Sprite_Add(s, "spr_four");
    const int32_t bg = Id("layer_background_create", {"Tiles", index});
    // With 4 frames the result stays from 0 up to but not including 4: 7.5 - 4 = 3.5, -1 + 4 = 3,
    // 2 stays, and 4 wraps to 0.
    struct Case {
        double in, out;
    } cases[] = {{7.5, 3.5}, {-1, 3}, {2, 2}, {4, 0}};
    for (const Case& c : cases) {
        Num("layer_background_index", {bg, c.in});
        EXPECT_FLOAT_EQ(Num("layer_background_get_index", {bg}), c.out) << c.in;
    }
    const int32_t sprite = Id("layer_sprite_create", {"Tiles", 3, 4, index});
    Num("layer_sprite_index", {sprite, 3});
    Num("layer_sprite_change", {sprite, 12});
    EXPECT_EQ(Num("layer_sprite_get_index", {sprite}), 3) << "changing the sprite keeps the image index";
    // The sprite was added to the shared asset state, so that state is reset to keep its index
    // from reaching other tests.
    Assets_ResetState();
}

TEST_F(LayerBuiltinsTest, SpriteElementsKeepTheirFields) {
    const int32_t sprite = Id("layer_sprite_create", {"Tiles", 3, 4, 2});
    struct Case {
        const char* setter;
        CValue value;
        const char* getter;
        double expected;
    };
    // As with backgrounds, rows without a setter come first, to read the values from creation. A
    // blend of -1 reads back as 4294967295 because its 32 bits are returned as an unsigned number.
    const Case cases[] = {
        {nullptr, 0, "layer_sprite_get_x", 3},
        {nullptr, 0, "layer_sprite_get_sprite", 2},
        {nullptr, 0, "layer_sprite_get_blend", 4294967295.0},
        {"layer_sprite_blend", -1, "layer_sprite_get_blend", 4294967295.0},
        {"layer_sprite_x", 8.5, "layer_sprite_get_x", 8.5},
        {"layer_sprite_y", 9, "layer_sprite_get_y", 9},
        {"layer_sprite_speed", 0.5, "layer_sprite_get_speed", 0.5},
        {"layer_sprite_xscale", 2, "layer_sprite_get_xscale", 2},
        {"layer_sprite_yscale", 3, "layer_sprite_get_yscale", 3},
        {"layer_sprite_angle", 45, "layer_sprite_get_angle", 45},
        {"layer_sprite_alpha", 0.5, "layer_sprite_get_alpha", 0.5},
        {"layer_sprite_index", 6, "layer_sprite_get_index", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.getter);
        if (c.setter != nullptr) {
            EXPECT_EQ(Num(c.setter, {sprite, c.value}), -1);
        }
        EXPECT_EQ(Num(c.getter, {sprite}), c.expected);
    }
    EXPECT_EQ(Num("layer_sprite_get_id", {"Tiles", "anything"}), -1) << "made at run time: no name";
    CLayerElement* e = Layer_FindElement(room, sprite);
    // Elements made by the builtins have no name, so one is set directly to test the lookup, which
    // ignores case.
    e->name = "Spr_Loaded";
    EXPECT_EQ(Num("layer_sprite_get_id", {"Tiles", "spr_loaded"}), sprite);
    // The comparison is exact: this report ends in a newline, while the one from
    // layer_background_create does not.
    EXPECT_EQ(ReportOf([&] { Num("layer_sprite_create", {"none", 0, 0, 1}); }),
              "layer_sprite_create() - could not find specified layer in current room\n");
}

}  // namespace
