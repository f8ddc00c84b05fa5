// Virtual keys: touches inside a key's rectangle press, hold and release it;
// keys past the 32nd never act; the table's saved-game form round-trips and
// a damaged one changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/file/buffer.h"
#include "tests/input/input_fixture.h"

namespace {

using VirtualKeysTest = InputTest;

TEST_F(VirtualKeysTest, ATouchOnAKeyPressesThenHoldsThenReleasesIt) {
    EXPECT_EQ(Call("virtual_key_add", {10, 10, 50, 50, 'A'}), 1);
    // The latch moves touch record 0 to the mouse position.
    Frame({Msg(WindowEventKind::MouseMove, 0, 20, 20), Press(1, 20, 20)});
    EXPECT_EQ(Call("keyboard_check_pressed", {'A'}), 1);
    EXPECT_EQ(Call("keyboard_check", {'A'}), 0);
    Frame();
    EXPECT_EQ(Call("keyboard_check", {'A'}), 1);
    EXPECT_EQ(Call("keyboard_check_pressed", {'A'}), 0);
    Frame({Release(1, 20, 20)});
    EXPECT_EQ(Call("keyboard_check_released", {'A'}), 1);
    // Outside the rectangle (right and bottom edges excluded) nothing happens.
    Frame({Msg(WindowEventKind::MouseMove, 0, 60, 20), Press(1, 60, 20)});
    EXPECT_EQ(Call("keyboard_check_pressed", {'A'}), 0);
    Frame({Release(1, 60, 20)});
    // A second contact works as well as the mouse.
    Frame({Msg(WindowEventKind::PointerDown, 7, 15, 59)});
    EXPECT_EQ(Call("keyboard_check_pressed", {'A'}), 1);
}

TEST_F(VirtualKeysTest, KeysFromThe33rdOnNeverAct) {
    for (int32_t i = 0; i < 32; ++i) Call("virtual_key_add", {1000, 1000, 1, 1, 'B'});
    EXPECT_EQ(Call("virtual_key_add", {0, 0, 100, 100, 'C'}), 33);
    Frame({Msg(WindowEventKind::MouseMove, 0, 5, 5), Press(1, 5, 5)});
    EXPECT_EQ(Call("keyboard_check_pressed", {'C'}), 0);
    for (int32_t i = 33; i < VIRTUAL_KEY_SLOTS; ++i) Call("virtual_key_add", {0, 0, 1, 1, 'D'});
    EXPECT_EQ(Call("virtual_key_add", {0, 0, 1, 1, 'D'}), -1);  // the table is full
}

TEST_F(VirtualKeysTest, BadHandlesAreReported) {
    const int32_t handle = static_cast<int32_t>(Call("virtual_key_add", {0, 0, 10, 10, 'A'}));
    EXPECT_EQ(ReportOf([] { Call("virtual_key_delete", {0}); }), "Illegal virtual key handle");
    EXPECT_EQ(ReportOf([] { Call("virtual_key_show", {129}); }), "Illegal virtual key handle");
    ClearErrors();
    Call("virtual_key_show", {handle});
    EXPECT_FALSE(ErrorOccurred()) << LastError();
    EXPECT_EQ(VirtualKeys_Get(handle - 1)->flags, VIRTUAL_KEY_IN_USE | VIRTUAL_KEY_VISIBLE);
    Call("virtual_key_delete", {handle});
    EXPECT_EQ(VirtualKeys_Get(handle - 1)->flags, 0);
}

TEST_F(VirtualKeysTest, SavedTableRoundTripsAndDamagedOnesChangeNothing) {
    Call("virtual_key_add", {1, 2, 3, 4, 'A'});
    const int32_t second = static_cast<int32_t>(Call("virtual_key_add", {5, 6, 7, 8, 'B'}));
    Call("virtual_key_show", {second});
    std::unique_ptr<IBuffer> saved(new IBuffer(0, BUFFER_GROW, 1));
    ASSERT_TRUE(VirtualKeys_Save(saved.get()));
    // Mark, capacity, then 44 bytes a slot: 16-bit flags and index first.
    EXPECT_EQ(saved->m_position, 8 + 44 * VIRTUAL_KEY_SLOTS);
    const uint8_t secondSlot[] = {3, 0, 1, 0, 5, 0, 0, 0};
    EXPECT_EQ(std::memcmp(saved->m_data + 8 + 44, secondSlot, sizeof secondSlot), 0);
    VirtualKeys_DeleteAll();
    saved->Seek(0);
    ASSERT_TRUE(VirtualKeys_Load(saved.get()));
    const VirtualKey* k = VirtualKeys_Get(second - 1);
    EXPECT_EQ(k->flags, VIRTUAL_KEY_IN_USE | VIRTUAL_KEY_VISIBLE);
    EXPECT_EQ(k->right, 12);
    EXPECT_EQ(k->keyCode, 'B');
    EXPECT_EQ(VirtualKeys_Capacity(), VIRTUAL_KEY_SLOTS);

    VirtualKeys_DeleteAll();
    std::unique_ptr<IBuffer> wrongMark(new IBuffer(0, BUFFER_GROW, 1));
    RValue v;
    RValue_InitReal(&v, 851);
    wrongMark->Write(BUFFER_S32, &v);
    wrongMark->Seek(0);
    EXPECT_FALSE(VirtualKeys_Load(wrongMark.get()));
    // Cut in the middle of a slot: refused, and the table is left as it was.
    std::unique_ptr<IBuffer> cut(IBuffer::IBufferFromMemory(saved->m_data, saved->m_usedSize - 10, BUFFER_FIXED, 1,
                                                            false));
    EXPECT_FALSE(VirtualKeys_Load(cut.get()));
    EXPECT_EQ(VirtualKeys_Get(second - 1)->flags, 0);
}

TEST_F(VirtualKeysTest, SavesOfThe48ByteSlotLayoutStillLoad) {
    // Flags and index as 32-bit values: twelve 32-bit fields a slot.
    std::unique_ptr<IBuffer> old(new IBuffer(0, BUFFER_GROW, 1));
    auto Put = [&](int32_t value) {
        RValue v;
        RValue_InitReal(&v, value);
        old->Write(BUFFER_S32, &v);
    };
    Put(VIRTUAL_KEY_SAVE_MARK);
    Put(VIRTUAL_KEY_SLOTS);
    for (int32_t i = 0; i < VIRTUAL_KEY_SLOTS; ++i) {
        const bool used = i == 1;
        for (int32_t v : {used ? 3 : 0, i, used ? 5 : 0, used ? 6 : 0, used ? 12 : 0, used ? 14 : 0, used ? 7 : 0,
                          used ? 8 : 0, 0, 0, used ? 'B' : 0, 0})
            Put(v);
    }
    Put(-99);  // what follows the table in a game save
    old->Seek(0);
    ASSERT_TRUE(VirtualKeys_Load(old.get()));
    const VirtualKey* k = VirtualKeys_Get(1);
    EXPECT_EQ(k->flags, VIRTUAL_KEY_IN_USE | VIRTUAL_KEY_VISIBLE);
    EXPECT_EQ(k->index, 1);
    EXPECT_EQ(k->right, 12);
    EXPECT_EQ(k->keyCode, 'B');
    EXPECT_EQ(VirtualKeys_Get(127)->index, 127);
    EXPECT_EQ(old->ReadInt32(), -99);  // the position ends after the table
}

}  // namespace
