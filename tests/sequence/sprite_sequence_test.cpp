// Sprites with a frame sequence of their own: loaded with the sprite from
// the data file, their sprite-frames keyframes, and the head of sprite
// elements and instances advancing through them, with the sprite's messages.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/code/sequence_provider.h"
#include "engine/object/instance.h"
#include "engine/room/layer/layer_types.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_install.h"
#include "engine/sequence/sequence_services.h"
#include "engine/sequence/sprite_sequence.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "tests/sequence/entry_map_hook.h"
#include "tests/sequence/seam_guard.h"
#include "tests/sequence/sequence_fixture.h"
#include "tests/support/sprite_fixture.h"

namespace {

// Kept at namespace scope because RecordMap is handed over as a plain function and has no fixture
// to write to. SetUp empties it, so lines from one test do not reach the next.
std::vector<std::string> g_messages;

// Joins the entries in the order they arrive, so the strings the tests expect depend on entry
// order as well as on content.
int32_t RecordMap(const SequenceMapEntry* entries, int32_t count) {
    std::string line;
    for (int32_t i = 0; i < count; ++i) {
        // The number goes through int64_t because std::to_string on a double would print 17 as
        // 17.000000. A text value may hold spaces itself ("sprite event"), so the line is meant to
        // be compared whole, not split.
        line += std::string(i ? " " : "") + entries[i].key + "=" +
                (entries[i].isText ? entries[i].text : std::to_string(static_cast<int64_t>(entries[i].number)));
    }
    g_messages.push_back(line);
    return -1;
}

class SpriteSequenceTest : public SequenceTest {
protected:
    void SetUp() override {
        SequenceTest::SetUp();
        g_messages.clear();
        Sequence_Install();
        m_maps.emplace(RecordMap);
    }
    void TearDown() override {
        // Ends the hook before the base fixture is torn down. Left to the destructor, it would
        // outlive TearDown.
        m_maps.reset();
        SequenceTest::TearDown();
    }
    std::optional<CEntryMapHook> m_maps;

    // Four frames shown in the order 2, 0, 3, 1, one game frame each, looping;
    // the origin (5, 6); a message "step" at frame 2.
    static datafile::SpriteRecord SpriteWithSequence(float speed = 1, int32_t speedType = 1) {
        datafile::SpriteRecord sprite;
        sprite.name = "spr_seq";
        sprite.width = sprite.height = 4;
        sprite.entryVersion = 2;
        // The speed arguments do not touch these two fields: they go to the sequence record below,
        // so a test can change the sequence's pace while the sprite's own stays at 1.
        sprite.playbackSpeed = 1;
        sprite.playbackSpeedType = 1;
        datafile::SequenceRecord sequence;
        sequence.loopMode = SEQUENCE_LOOP;
        sequence.playbackSpeed = speed;
        sequence.playbackSpeedType = speedType;
        sequence.length = 4;
        sequence.xOrigin = 5;
        sequence.yOrigin = 6;
        datafile::SeqEventKeyframe message;
        message.frame = 2;
        message.channels = {{0, {std::string("step")}, 1, std::nullopt}};
        sequence.messages = {message};
        datafile::SeqTrackRecord frames;
        frames.type = TRACK_SPRITE_FRAMES;
        // Indexed by head position, giving the sprite image to show: head 0 shows image 2, head 1
        // image 0, head 2 image 3 and head 3 image 1. No entry equals its own position, so a test
        // can tell a looked-up image from a head copied straight into the image index.
        const int32_t order[4] = {2, 0, 3, 1};
        for (int32_t i = 0; i < 4; ++i) {
            datafile::SeqKeyframeRecord keyframe;
            keyframe.frame = static_cast<float>(i);
            keyframe.length = 1;
            datafile::SeqChannelRecord channel;
            channel.index = order[i];
            keyframe.channels = {channel};
            frames.keyframes.push_back(keyframe);
        }
        sequence.tracks = {frames};
        // The record is copied here, so tracks and messages have to be complete before this line.
        sprite.sequence = sequence;
        return sprite;
    }

    SequenceSeamGuard m_seams;
    SpriteFixtureFile m_file;
};

TEST_F(SpriteSequenceTest, TheSequenceLoadsWithItsSpriteAndGivesItsOrigin) {
    // The record gives the sprite no origin of its own, so the 5 and 6 checked below come from the
    // sequence.
    ASSERT_TRUE(m_file.Load({SpriteWithSequence()}, {4})) << DataFile_Error();
    const CSprite* sprite = Sprite_Data(0);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->sequence, nullptr);
    EXPECT_EQ(sprite->xOrigin, 5);
    EXPECT_EQ(sprite->yOrigin, 6);
    ISequenceProvider& s = Sequence_Provider();
    EXPECT_EQ(s.SpriteFrameKeyCount(0), 4);
    // Starts at -1, a value no key here has, so the checks show that the call wrote both results.
    float position = -1, length = -1;
    ASSERT_TRUE(s.SpriteFrameKey(0, 2, &position, &length));
    EXPECT_EQ(position, 2);
    EXPECT_EQ(length, 1);
    // Key indices run from 0 to 3, so 4 is the first one past the end and is answered with false.
    EXPECT_FALSE(s.SpriteFrameKey(0, 4, &position, &length));
    EXPECT_EQ(s.SpriteFrameKeyCount(1), 0) << "no such sprite";
    float first = -1;
    EXPECT_TRUE(s.SpriteFirstKey(0, &first));
    EXPECT_EQ(first, 0);
}

TEST_F(SpriteSequenceTest, AClearedSpriteLetsTheCollectorHaveItsSequence) {
    ASSERT_TRUE(m_file.Load({SpriteWithSequence()}, {4})) << DataFile_Error();
    CSprite* sprite = Sprite_Data(0);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->sequence, nullptr);
    // Kept separately because Clear sets the sprite's own pointer to null. After that the test
    // uses this copy just to ask the root container about it, as the collector is then free to
    // take the object.
    ZMObjectBase* sequence = sprite->sequence;
    ASSERT_TRUE(GC_GetRootContainer()->Contains(sequence)) << "rooted while the sprite holds it";
    sprite->Clear();
    EXPECT_EQ(sprite->sequence, nullptr);
    EXPECT_FALSE(GC_GetRootContainer()->Contains(sequence));
}

// Finds the sequence inside a well-formed file by following its offsets, then overwrites a single
// count, so the failure can be put down to that field.
TEST_F(SpriteSequenceTest, ADamagedSequenceRecordFailsTheSpritesLoad) {
    std::vector<uint8_t> bytes = SpriteFixtureFile::Bytes({SpriteWithSequence()}, {4});
    // Reads with memcpy because an offset into the byte vector need not be aligned for a uint32_t.
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    // Chunks begin after the 8-byte file header. Each has a 4-byte tag and a 4-byte size before
    // its data, hence the step of 8 plus the size.
    size_t chunk = 8;
    while (std::memcmp(bytes.data() + chunk, "SPRT", 4) != 0) chunk += 8 + u32(chunk + 4);
    // Skips the chunk header and the sprite count to reach the first entry's offset. Offsets in
    // the file count from its start, so they index the bytes directly.
    const uint32_t entry = u32(chunk + 8 + 4);
    const uint32_t sequence = u32(entry + 76);
    // The largest positive int32_t: a check for negative counts alone would let it through.
    const uint32_t huge = 0x7FFFFFFF;
    std::memcpy(bytes.data() + sequence + 4 + 32, &huge, 4);  // the message keyframe count
    EXPECT_FALSE(m_file.LoadBytes(bytes));
    EXPECT_NE(std::string(DataFile_Error()).find("the sequence cannot be read"), std::string::npos)
        << DataFile_Error();
}

TEST_F(SpriteSequenceTest, SpriteElementsAdvanceThroughTheFramesAndQueueTheirMessages) {
    ASSERT_TRUE(m_file.Load({SpriteWithSequence()}, {4})) << DataFile_Error();
    CLayerSpriteElement element;
    element.id = 17;
    element.spriteIndex = 0;
    std::vector<float> shown;
    // The head moves before the image is read, so the first value is image 0 for head 1, not image
    // 2 for head 0. The fourth step goes from 3 to 4, the length, and wraps to 0.
    for (int step = 0; step < 5; ++step) {
        Sequence_Provider().AdvanceSpriteElement(&element, 60);
        shown.push_back(element.imageIndex);
    }
    EXPECT_EQ(shown, (std::vector<float>{0, 3, 1, 2, 0})) << "heads 1, 2, 3, then wrapped to 0 and 1";
    // Five steps pass frame 2 once, so a single line is expected after posting.
    Sequence_PostSpriteEvents();
    Sequence_ClearSpriteEvents();
    EXPECT_EQ(g_messages, (std::vector<std::string>{"event_type=sprite event element_id=17 message=step"}));
}

TEST_F(SpriteSequenceTest, InstancesFollowTheHeadAndReportTheWrap) {
    ASSERT_TRUE(m_file.Load({SpriteWithSequence()}, {4})) << DataFile_Error();
    auto* instance = new CInstance(0, 0, 100001, -1, false);
    instance->m_spriteIndex = 0;
    instance->m_imageIndex = 2;  // the frame shown at head 0
    std::vector<float> shown;
    std::vector<bool> ended;
    for (int step = 0; step < 4; ++step) {
        // The call both moves the instance and returns whether the sequence came to its end in
        // that step. Only the fourth step, from head 3 back to 0, returns true.
        ended.push_back(Sequence_Provider().AdvanceInstanceSprite(instance, 60));
        shown.push_back(instance->m_imageIndex);
    }
    EXPECT_EQ(shown, (std::vector<float>{0, 3, 1, 2}));
    EXPECT_EQ(ended, (std::vector<bool>{false, false, false, true})) << "Animation End at the wrap";
    EXPECT_EQ(instance->m_sequenceHead, 0);
    // The instance was made with new and put in no room, so the test deletes it itself.
    delete instance;
}

TEST_F(SpriteSequenceTest, GraphicTracksQueueTheMessagesTheirSpritesFramesPass) {
    // Speed 30 of type 0 at a game speed of 60 moves the head by 30 / 60 = 0.5 per update, where
    // the default arguments move it by 1.
    ASSERT_TRUE(m_file.Load({SpriteWithSequence(30, 0)}, {4})) << DataFile_Error();
    // The outer sequence runs at the sprite's own speed: its frames follow the head.
    CSequence* s = SequenceManager_NewSequence();
    s->length = 100;
    s->playbackSpeed = 30;
    CSequenceBaseTrack* graphic = SequenceTrack_Create(TRACK_GRAPHIC);
    auto* key = new CGraphicTrackKey();
    key->spriteIndex = 0;
    key->channel = 0;
    KeyChannelMap map;
    KeyChannelMap_Put(map, 0, key);
    // The key spans frames 0 to 100, the whole outer sequence, so the sprite is shown at each head
    // the test visits.
    ASSERT_TRUE(graphic->store->AddKeyframe(0, 100, false, false, map));
    s->tracks.PushFront(graphic);
    CSequenceInstance* instance = SequenceManager_NewInstance();
    // The links go by index: the element names the sequence instance, and the instance names the
    // sequence.
    instance->sequenceIndex = s->index;
    CLayerSequenceElement element;
    element.id = 23;
    element.sequenceInstance = instance->index;
    std::vector<size_t> queued;
    for (int step = 0; step < 6; ++step) {  // heads 0.5 .. 3
        SequenceManager_UpdateInstance(&element, false, 60);
        Sequence_PostSpriteEvents();
        Sequence_ClearSpriteEvents();
        // A running total, not a count per step. Landing on head 2 in the fourth step adds
        // nothing; the fifth, which leaves 2 for 2.5, adds the message, and the sixth does not
        // repeat it.
        queued.push_back(g_messages.size());
    }
    EXPECT_EQ(queued, (std::vector<size_t>{0, 0, 0, 0, 1, 1})) << "passed going from 2 to 2.5";
    EXPECT_EQ(g_messages, (std::vector<std::string>{"event_type=sprite event element_id=23 message=step"}));
}

}  // namespace
