// A client's view of the world frames a host sends: the records it keeps,
// what it draws of them, the rows it gives the player's input, the events it
// leaves alone and the status line; frames from a test server of our own.
#include <gtest/gtest.h>

#include "engine/host/frame_async.h"
#include "engine/memory/allocation_count.h"
#include "tests/game/services/online/online_fixture.h"

namespace {

class OnlineClientTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        if (HasFatalFailure()) return;
        m_host = CallBuiltin("network_create_server", {6, m_port, 8}).toInt();
        ASSERT_GE(m_host, 0);
        m_client = Create(obj::oClient);
        ASSERT_TRUE(Pump([&] { return Accepted(m_host).size() == 1; }));
        m_peer = Accepted(m_host)[0];
        Run(3);
    }
    // A frame's head and records: slots, x, y, sprite, sub-image, tint.
    struct Record {
        std::vector<int> slots;
        int x, y, sprite, subimage;
        uint32_t tint;
    };
    static std::string Frame(uint32_t count, int ownX, int ownY, const std::vector<Record>& records) {
        std::string out;
        auto put16 = [&](int v) {
            out.push_back(char(v & 0xFF));
            out.push_back(char((v >> 8) & 0xFF));
        };
        auto put32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
        };
        put32(count);
        put16(ownX);
        put16(ownY);
        for (const Record& r : records) {
            for (int k = 0; k < 11; ++k) put16(k < int(r.slots.size()) ? r.slots[size_t(k)] : 0);
            put16(r.x);
            put16(r.y);
            put16(r.sprite);
            put16(r.subimage);
            put32(r.tint);
        }
        return out;
    }
    // Sends a frame and waits until the client has decoded it.
    void Deliver(const std::string& frame) {
        SetInstanceValue(m_client, "clienty", -1);
        SendRaw(m_peer, frame);
        ASSERT_TRUE(Pump([&] { return Number(m_client, "clienty") != -1; }, 50));
    }
    double ListSize() const { return CallBuiltin("ds_list_size", {InstanceValue(m_client, "allsprites")}).real(); }
    double ListAt(int i) const {
        return CallBuiltin("ds_list_find_value", {InstanceValue(m_client, "allsprites"), i}).real();
    }

    int32_t m_host = -1;
    int32_t m_peer = -1;
    ZMObjectBase* m_client = nullptr;
};

TEST_F(OnlineClientTest, AFrameIsKeptRecordByRecordAndDrawnWithItsKeys) {
    const int sprite = spr::spr_online_player;
    Deliver(Frame(3, 40, 50,
                  {{{0, 1, 0, 0, 0, 1}, 100, 120, sprite, 2, 0x0000FF},
                   {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, 140, 120, -1, 0, 0xFFFFFF},
                   {{}, 180, 130, sprite, 0, 0xFF0000}}));
    EXPECT_EQ(Number(m_client, "sprites"), 3);
    EXPECT_EQ(ListSize(), 48);
    EXPECT_EQ(ListAt(16 + 10), 2);
    EXPECT_EQ(ListAt(32 + 11), 180);
    EXPECT_EQ(ListAt(15), 0x0000FF);
    ClearCalls();
    Run(1);
    EXPECT_EQ(Built(m_client, "x"), 40);
    EXPECT_EQ(Built(m_client, "y"), 50);
    // The records with a sprite are drawn tinted, each held slot's frame over it.
    const std::vector<CallSpy::Args> bodies = m_spy->CallsBy("draw_sprite_ext", m_client);
    ASSERT_EQ(bodies.size(), 2u) << "the record without a sprite draws nothing";
    EXPECT_EQ(bodies[0].at(1).real(), 2);
    EXPECT_EQ(bodies[0].at(2).real(), 100);
    EXPECT_EQ(bodies[0].at(7).real(), 0x0000FF);
    EXPECT_EQ(bodies[1].at(2).real(), 180);
    const std::vector<CallSpy::Args> overlays = m_spy->CallsBy("draw_sprite", m_client);
    ASSERT_EQ(overlays.size(), 2u) << "slots 1 and 5 of the first record; slot 0 never";
    EXPECT_EQ(overlays[0].at(1).real(), 1);
    EXPECT_EQ(overlays[1].at(1).real(), 5);
    // Every record's row of iKeys, the one without a sprite too.
    const CValue keys = GlobalValue("iKeys");
    EXPECT_EQ(keys[0][5].get().real(), 1);
    EXPECT_EQ(keys[1][0].get().real(), 1);
    EXPECT_EQ(keys[1][10].get().real(), 2);
    EXPECT_EQ(keys[2][1].get().real(), 0);
    const CValue last = InstanceValue(m_client, "keys");
    EXPECT_EQ(last[10].real(), 0) << "keys ends with the last record's slots";
}

TEST_F(OnlineClientTest, AFrameNeverDecodesMoreThanItsBytesHold) {
    struct Case {
        const char* what;
        std::string bytes;
        double sprites;
    };
    const std::string head = Frame(4000000000u, 1, 2, {});
    const Case cases[] = {
        {"four billion records claimed in 20 bytes", head + std::string(12, '\1'), 0},
        {"two claimed, one whole record and a piece", Frame(2, 1, 2, {{{}, 5, 6, 0, 0, 0}}) + std::string(20, '\0'), 1},
        {"none claimed, one sent", Frame(0, 1, 2, {{{}, 5, 6, 0, 0, 0}}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deliver(c.bytes);
        EXPECT_EQ(Number(m_client, "sprites"), c.sprites);
        EXPECT_EQ(ListSize(), 16 * c.sprites);
        EXPECT_EQ(Number(m_client, "clientx"), 1);
        Run(1);
    }
    EXPECT_EQ(Lines("Online: a world frame claims 2 records and holds 1").size(), 1u);
    // Under eight bytes the frame is ignored.
    SendRaw(m_peer, std::string(7, '\0'));
    Run(5);
    EXPECT_EQ(Number(m_client, "clientx"), 1);
    EXPECT_EQ(Lines("Online: ignored a world frame of 7 bytes").size(), 1u);
    EXPECT_EQ(Errors(), "");
}

TEST_F(OnlineClientTest, EventsThatAreNoFrameChangeNothing) {
    Deliver(Frame(1, 7, 8, {{{}, 5, 6, 0, 0, 0}}));
    // The host goes away: a disconnection of the client's socket.
    CallBuiltin("network_destroy", {m_host});
    Run(10);
    EXPECT_EQ(Number(m_client, "sprites"), 1);
    EXPECT_EQ(Number(m_client, "clientx"), 7);
    EXPECT_EQ(ListSize(), 16);
    EXPECT_EQ(G("NetworkState"), 1);
}

// A host sends a frame every step: once the first has come, the next ones
// take no new memory on their way to the client (the message's buffer, its
// event map and the map's texts are those the last frame left).
TEST_F(OnlineClientTest, FramesAfterTheFirstTakeNoNewMemory) {
    const int sprite = spr::spr_online_player;
    const std::string frame = Frame(2, 40, 50, {{{0, 1}, 100, 120, sprite, 0, 0xFFFFFF}, {{}, 140, 130, sprite, 1, 0xFF}});
    const int32_t socket = static_cast<int32_t>(Number(m_client, "client"));
    auto decode = [&] {
        Network_PostDataEvent(socket, reinterpret_cast<const uint8_t*>(frame.data()), frame.size(), 0);
        HandleAsyncQueue();
    };
    decode();
    decode();
    const int64_t allocations = MemoryManager_AllocationCount();
    for (int i = 0; i < 5; ++i) decode();
    EXPECT_EQ(MemoryManager_AllocationCount() - allocations, 0);
    EXPECT_EQ(Number(m_client, "sprites"), 2);
    EXPECT_EQ(ListSize(), 32);
    EXPECT_EQ(ListAt(16 + 11), 140);
    EXPECT_EQ(Errors(), "");
}

TEST_F(OnlineClientTest, F1ShowsWhatExistsAndTheInputMode) {
    ClearCalls();
    Hold(112);
    Run(1);
    const std::vector<OnlineText> texts = Texts(m_client);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "0 1 0");
    EXPECT_EQ(texts[0].x, 16);
    EXPECT_EQ(texts[0].y, 32);
    EXPECT_EQ(texts[0].style, 11);
    Release(112);
    ClearCalls();
    Run(1);
    EXPECT_TRUE(Texts(m_client).empty());
}

}  // namespace
