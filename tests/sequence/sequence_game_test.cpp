// Sequences acting on a live game: broadcast messages reaching instances'
// Broadcast Message events with their maps, the instances that instance
// tracks bind and drive, and sequence_instance_override_object.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/datafile/data_file.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/sequence_element.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_eval.h"
#include "engine/sequence/sequence_install.h"
#include "engine/sequence/sequence_services.h"
#include "engine/sequence/sequence_state.h"
#include "engine/value/instance.h"
#include "tests/room/room_fixture.h"
#include "tests/sequence/entry_map_hook.h"
#include "tests/sequence/seam_guard.h"

namespace {

// The maps the sequences hand out, by index, as "key=value" lines.
std::map<int32_t, std::vector<std::string>> g_maps;
// Starts again at 0 for each test, which is why tests can name the maps 0 and 1 outright.
int32_t g_nextMap = 0;
std::vector<int32_t> g_destroyed;

// Stands in for the creation of a script map. Entries become lines in the order given, so a test
// can pick one by position. Numbers pass through int64_t because std::to_string of a double would
// add decimals: 100001 has to read "100001", not "100001.000000".
int32_t MakeMap(const SequenceMapEntry* entries, int32_t count) {
    std::vector<std::string> lines;
    for (int32_t i = 0; i < count; ++i) {
        lines.push_back(
            std::string(entries[i].key) + "=" +
            (entries[i].isText ? entries[i].text : std::to_string(static_cast<int64_t>(entries[i].number))));
    }
    g_maps[g_nextMap] = lines;
    return g_nextMap++;
}

// Only notes the index. The lines stay in g_maps, so a test can still look at a map after the
// sequence code has given it up.
void DestroyMap(int32_t map) { g_destroyed.push_back(map); }

// Runs sequences inside a loaded and started game. A test builds a sequence with NewSequence and
// AddKey, puts it on the instance layer with Place, and advances it with Update. The sequence
// instance is looked up through the element after the first Update, not before.
class SequenceGameTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        g_maps.clear();
        g_nextMap = 0;
        g_destroyed.clear();
        Sequence_ResetState();
        Sequence_Install();
        m_maps.emplace(MakeMap, DestroyMap);
        Game game = NewGame();
        // Position in this list is the object index the tests use: 0 listens for broadcasts, 1 and
        // 2 are there for instance tracks to make. The room places two listeners, with ids 100001
        // and 100002.
        game.objects = {LoggingObject("o_listener", {{EVENT_OTHER, EVENT_OTHER_BROADCAST}}),
                        LoggingObject("o_driven", {}), LoggingObject("o_other", {})};
        game.rooms = {NamedRoom("rm", {Placed(0, 100001), Placed(0, 100002)})};
        ASSERT_TRUE(Load(game)) << DataFile_Error();
        StartGame();
        m_room = Room_Current();
        ASSERT_NE(m_room, nullptr);
        m_layer = Layer_FindByName(m_room, "Instances");
        ASSERT_NE(m_layer, nullptr);
        // Drops what loading and starting the game logged, so a test begins with an empty log.
        Log().clear();
    }
    void TearDown() override {
        // Sequence state goes first, while the room and the map hook are still in place.
        Sequence_ResetState();
        RoomTest::TearDown();
        // Released last, so a map made or destroyed during the teardown above still goes through
        // MakeMap and DestroyMap.
        m_maps.reset();
    }
    std::optional<CEntryMapHook> m_maps;

    // A looping sequence of 60 frames at one frame per game frame, playing
    // on an element of the instance layer.
    CSequence* NewSequence() {
        CSequence* s = SequenceManager_NewSequence();
        s->length = 60;
        s->loopMode = SEQUENCE_LOOP;
        s->playbackSpeed = 1;
        s->playbackSpeedType = 1;
        return s;
    }
    CLayerSequenceElement* Place(CSequence* s) {
        auto* element = static_cast<CLayerSequenceElement*>(Layer_NewSequenceElement());
        // The element refers to the sequence by its table index, not by pointer.
        element->sequenceIndex = s->index;
        Layer_AddElement(m_room, m_layer, element, true);
        return element;
    }
    static Keyframe* AddKey(CKeyFrameStore* store, float frame, float length, CTrackKeyBase* key) {
        KeyChannelMap map;
        KeyChannelMap_Put(map, 0, key);
        EXPECT_TRUE(store->AddKeyframe(frame, length, false, false, map));
        // Since the store sorts by frame, the last keyframe is the new one only when keyframes are
        // added in ascending order.
        return store->keyframes.back();
    }
    static CInstanceTrackKey* ObjectKey(int32_t object) {
        auto* key = new CInstanceTrackKey();
        key->objectIndex = object;
        key->channel = 0;
        return key;
    }
    void Update() { SequenceManager_UpdateAll(m_room, 60); }
    // Walks the ids from the first placed instance to the newest, so the result is in id order and
    // made[0] is the older one. An instance marked destroyed can still be found by id, hence the
    // flag test.
    static std::vector<CInstance*> InstancesOf(int32_t object) {
        std::vector<CInstance*> out;
        for (int32_t id = 100001; id <= Instance_GetLastId(); ++id) {
            CInstance* i = Instance_Find(id);
            if (i != nullptr && i->m_objectIndex == object && (i->m_instanceFlags & INSTANCE_FLAG_DESTROYED) == 0)
                out.push_back(i);
        }
        return out;
    }

    SequenceSeamGuard m_seams;
    CRoom* m_room = nullptr;
    CLayer* m_layer = nullptr;
};

TEST_F(SequenceGameTest, BroadcastMessagesReachInstancesWithTheirMaps) {
    CSequence* s = NewSequence();
    auto* key = new CMessageEventKey();
    // Two messages on one key show that they go out one after the other, each to all listeners,
    // before the next begins.
    key->messages = {std::string("open"), std::string("close")};
    AddKey(s->messageEvents, 1, 0, key);
    CLayerSequenceElement* element = Place(s);
    // What each listener saw in event_data while its event ran.
    std::vector<std::string> seen;
    OnEvent(0, EVENT_OTHER, EVENT_OTHER_BROADCAST, [&](CInstance* self) {
        const int32_t map = Sequence_EventDataMap();
        seen.push_back(std::to_string(self->m_id) + " " + (g_maps.count(map) ? g_maps[map][2] : "no map"));
        // Runs once, in the first listener's event for "open". The new instance gets id 100003,
        // misses "open" and receives "close", so the list of listeners is taken anew for each
        // message.
        if (seen.size() == 1) Room_CreateInstance(m_room, 0, 0, 0);  // joins after this message
    });
    Update();  // 0 -> 1: the keyframe at 1 is not passed yet
    EXPECT_TRUE(seen.empty());
    Update();  // 1 -> 2
    EXPECT_EQ(seen, (std::vector<std::string>{"100001 message=open", "100002 message=open", "100001 message=close",
                                              "100002 message=close", "100003 message=close"}));
    // Maps are made per message, not per listener: five deliveries share two maps.
    ASSERT_EQ(g_maps.size(), 2u);
    EXPECT_EQ(g_maps[0], (std::vector<std::string>{"event_type=sequence event",
                                                   "element_id=" + std::to_string(element->id), "message=open"}));
    // Both maps are given up, in the order they were made.
    EXPECT_EQ(g_destroyed, (std::vector<int32_t>{0, 1}));
    // The map index is valid during the event only; outside of it the value is -1.
    EXPECT_EQ(Sequence_EventDataMap(), -1);
    seen.clear();
    Update();
    EXPECT_TRUE(seen.empty()) << "delivered once per pass";
}

TEST_F(SequenceGameTest, InstanceTracksBindShowAndHideTheirInstances) {
    CSequence* s = NewSequence();
    CSequenceBaseTrack* track = SequenceTrack_Create(TRACK_INSTANCE);
    s->tracks.PushFront(track);
    AddKey(track->store, 0, 10, ObjectKey(1));
    // Names the same object as the first keyframe, yet gets an instance of its own, because
    // bindings belong to keys.
    AddKey(track->store, 10, 10, ObjectKey(1));
    Place(s);
    Update();
    std::vector<CInstance*> made = InstancesOf(1);
    ASSERT_EQ(made.size(), 2u) << "one instance per key, made at the first update";
    const uint32_t driven = INSTANCE_FLAG_IN_SEQUENCE | INSTANCE_FLAG_MADE_BY_SEQUENCE;
    for (CInstance* i : made) EXPECT_EQ(i->m_instanceFlags & driven, driven);
    EXPECT_NE(made[0]->m_instanceFlags & INSTANCE_FLAG_VISIBLE, 0u) << "its keyframe is active";
    EXPECT_EQ(made[1]->m_instanceFlags & INSTANCE_FLAG_VISIBLE, 0u) << "hidden, not destroyed";
    // The head stands at 1 after the first update, and ten more bring it to 11, inside the second
    // keyframe's span from 10 to 20. The two instances swap visibility.
    for (int i = 0; i < 10; ++i) Update();
    EXPECT_EQ(made[0]->m_instanceFlags & INSTANCE_FLAG_VISIBLE, 0u);
    EXPECT_NE(made[1]->m_instanceFlags & INSTANCE_FLAG_VISIBLE, 0u);
    Update();
    EXPECT_EQ(InstancesOf(1).size(), 2u) << "later updates make none";
}

TEST_F(SequenceGameTest, OverrideObjectReplacesTheBoundInstances) {
    CSequence* s = NewSequence();
    CSequenceBaseTrack* track = SequenceTrack_Create(TRACK_INSTANCE);
    s->tracks.PushFront(track);
    AddKey(track->store, 0, 10, ObjectKey(1));
    CLayerSequenceElement* element = Place(s);
    Update();
    ASSERT_EQ(InstancesOf(1).size(), 1u);
    CSequenceInstance* instance = SequenceManager_GetInstance(element->sequenceInstance);
    ASSERT_NE(instance, nullptr);

    // By an existing instance: the made one goes, the given one is bound, not owned.
    {
        // The direct bind calls need the sequence as context, which Update otherwise arranges for
        // itself. The block ends the scope before the next Update.
        SequenceContextScope scope(s);
        SequenceInstance_BindInstances(instance, s->tracks.first, 1, 100001, -1);
    }
    EXPECT_TRUE(InstancesOf(1).empty());
    ASSERT_EQ(instance->instanceBindings.size(), 1u);
    EXPECT_EQ(instance->instanceBindings.begin()->second.instance, 100001);
    // Not owned means the sequence may drive the instance but must not destroy it when the binding
    // goes.
    EXPECT_FALSE(instance->instanceBindings.begin()->second.owned);
    Update();
    EXPECT_NE(Instance_Find(100001)->m_instanceFlags & INSTANCE_FLAG_IN_SEQUENCE, 0u);

    // By another object: bound without an instance until a later walk.
    {
        SequenceContextScope scope(s);
        SequenceInstance_BindInstances(instance, s->tracks.first, 1, 2, -1);
        EXPECT_TRUE(InstancesOf(2).empty());
        // With -1 for all three arguments nothing is replaced. The walk only makes the instance
        // that the binding to object 2 still lacks.
        SequenceInstance_BindInstances(instance, s->tracks.first, -1, -1, -1);
    }
    EXPECT_EQ(InstancesOf(2).size(), 1u);
    EXPECT_NE(Instance_Find(100001), nullptr) << "an instance the sequence did not make stays";

    // Pausing releases the bound instances; the next evaluation takes them back.
    CInstance* made = InstancesOf(2).front();
    Update();
    EXPECT_NE(made->m_instanceFlags & INSTANCE_FLAG_IN_SEQUENCE, 0u);
    instance->Pause();
    EXPECT_EQ(made->m_instanceFlags & INSTANCE_FLAG_IN_SEQUENCE, 0u);
    // The instance's pointer back to the sequence instance is cleared along with the flag, so
    // nothing on it still refers to the sequence.
    EXPECT_EQ(made->m_pSequenceInstance, nullptr);
    // Set by hand to tell the next Update that the head changed, which makes it evaluate the
    // paused instance again.
    element->changeFlags = SEQUENCE_CHANGED_HEAD;
    Update();
    EXPECT_NE(made->m_instanceFlags & INSTANCE_FLAG_IN_SEQUENCE, 0u);

    // Removing the element destroys the instances the sequence made.
    Layer_FreeElementRuntime(m_room, element);
    EXPECT_TRUE(InstancesOf(2).empty());
}

TEST_F(SequenceGameTest, InstancesTakeTheTracksTransformMirroredAsTheElementIs) {
    struct Case {
        const char* name;
        bool ownTransform;
        float elementXScale, elementYScale;
        // Expected on the bound instance after one update. The angle is compared as a raw number,
        // so -360 and 0 count as different although they point the same way.
        float xscale, yscale, angle;
    };
    const Case cases[] = {
        {"x mirrored", true, -1, 1, -1, 1, -360},
        {"y mirrored", true, 1, -1, 1, -1, 0},
        {"no own tracks, no script change: untouched", false, -1, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSequence* s = NewSequence();
        CSequenceBaseTrack* track = SequenceTrack_Create(TRACK_INSTANCE);
        s->tracks.PushFront(track);
        AddKey(track->store, 0, 100, ObjectKey(1));
        // Without these sub-tracks the instance keeps scale 1, 1 and angle 0, even though its
        // element is mirrored. With them the element's mirroring comes through: track scale 1
        // times element scale -1 gives -1.
        if (c.ownTransform) {
            const std::pair<const char*, std::vector<float>> parameters[] = {{"scale", {1, 1}}, {"rotation", {0}}};
            for (const auto& [name, values] : parameters) {
                CSequenceBaseTrack* p = SequenceTrack_Create(TRACK_REAL);
                // Both parameters are plain real tracks, and the name is what sets scale apart
                // from rotation.
                p->SetName(std::string(name));
                KeyChannelMap map;
                for (size_t i = 0; i < values.size(); ++i) {
                    auto* key = new CRealTrackKey();
                    key->value = values[i];
                    // The position in the list is the channel: scale fills channels 0 and 1 of a
                    // single keyframe, rotation only channel 0.
                    key->channel = static_cast<int32_t>(i);
                    KeyChannelMap_Put(map, key->channel, key);
                }
                EXPECT_TRUE(p->store->AddKeyframe(0, 100, false, false, map));
                track->subTracks.PushFront(p);
                // The list gives the way down to the sub-track; the way up is a separate pointer
                // and is set here.
                p->parent = track;
            }
        }
        CLayerSequenceElement* element = Place(s);
        // Set before the first Update, so the first evaluation already sees the mirrored element.
        element->xScale = c.elementXScale;
        element->yScale = c.elementYScale;
        Update();
        // Elements of earlier cases stay in the room and update too, so the binding is read
        // through this case's own element.
        CSequenceInstance* instance = SequenceManager_GetInstance(element->sequenceInstance);
        ASSERT_EQ(instance->instanceBindings.size(), 1u);
        CInstance* bound = Instance_Find(instance->instanceBindings.begin()->second.instance);
        ASSERT_NE(bound, nullptr);
        EXPECT_NEAR(bound->m_imageXScale, c.xscale, 1e-5);
        EXPECT_NEAR(bound->m_imageYScale, c.yscale, 1e-5);
        // Wider tolerance than for the scales: near 360 neighbouring floats are about 0.00003
        // apart, more than 1e-5.
        EXPECT_NEAR(bound->m_imageAngle, c.angle, 1e-3);
    }
}

}  // namespace
