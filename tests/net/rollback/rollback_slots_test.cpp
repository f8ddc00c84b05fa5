// Instance variables kept in an instance's slot block behave as the ones in
// value-pool slots: read and write by name, listing and existence, the saved
// game and the rollback state all see the same variables in the same order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/code/script_value.h"
#include "engine/file/buffer.h"
#include "engine/io/game_save.h"
#include "engine/net/net_state.h"
#include "engine/net/rollback/rollback_game.h"
#include "engine/object/instance.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/value/object_base.h"
#include "tests/net/rollback/rollback_game_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

class InstanceSlotsTest : public RollbackGameTest {
protected:
    // Goes through the script built-in by name, so a variable is created the way a script would
    // create it at run time.
    static void Set(CInstance* inst, const char* name, const CValue& value) {
        CallBuiltinByName("variable_instance_set", {CValue(inst->m_id), CValue(name), value});
    }
    static CValue Get(int32_t id, const char* name) {
        return CallBuiltinByName("variable_instance_get", {CValue(id), CValue(name)});
    }
    // Keeps the order the built-in returns, because the tests compare whole lists and so check the
    // order as well. The texts are copied, as the array is released on return.
    static std::vector<std::string> Names(int32_t id) {
        const CValue names = CallBuiltinByName("variable_instance_get_names", {CValue(id)});
        std::vector<std::string> out;
        for (int32_t i = 0; i < names.length(); ++i) out.emplace_back(names[i].text());
        return out;
    }
    // Tells where a variable is stored, not whether it exists: true when its value lies inside the
    // instance's own slot block.
    static bool InBlock(CInstance* inst, const char* name) {
        return inst->InSlotBlock(ZMObjectBase_FindVarByName(inst, name));
    }
    // The same variables, set the same way, on the object's first instance
    // (a block the layout learns into), on one made before anything was
    // learned that learns them (no block) and on one made after it (block):
    // hp, speedx and label from the layout, late added by name at run time.
    void MakePair() {
        CRoom* room = Room_Current();
        ASSERT_NE(room, nullptr);
        // The order of creation matters. This instance and the next are made before any variable
        // is known, the third only after the teacher has set its three.
        m_first = Room_CreateInstance(room, 3, 4, kCrateObject);
        m_teacher = Room_CreateInstance(room, 5, 6, kCrateObject);
        // These values only teach the layout the three names; the loop below overwrites them.
        Set(m_teacher, "hp", 1);
        Set(m_teacher, "speedx", 2);
        Set(m_teacher, "label", "first");
        m_blocked = Room_CreateInstance(room, 7, 8, kCrateObject);
        // The block needs room for at least hp, speedx and label, or the third instance would not
        // test block storage.
        ASSERT_GE(m_blocked->m_slotBlockCount, 3u);
        // All three get the same names in the same order, so any difference in the lists comes
        // from where the values are kept.
        for (CInstance* inst : {m_first, m_teacher, m_blocked}) {
            Set(inst, "hp", 40);
            Set(inst, "speedx", -2.5);
            Set(inst, "label", "crate");
            // For the blocked instance this name comes too late for its block, so it ends up with
            // variables in both kinds of storage.
            Set(inst, "late", 7);
        }
        ASSERT_TRUE(InBlock(m_blocked, "hp"));
        ASSERT_TRUE(InBlock(m_blocked, "label"));
        ASSERT_FALSE(InBlock(m_blocked, "late")) << "learned after the block was made";
        ASSERT_FALSE(InBlock(m_teacher, "hp"));
        ASSERT_TRUE(InBlock(m_first, "late")) << "learned into the first instance's block";
    }
    void ExpectValues(int32_t id) {
        EXPECT_EQ(Get(id, "hp").real(), 40);
        // The value -2.5 is exact in binary, so plain equality is enough after any round trip.
        EXPECT_EQ(Get(id, "speedx").real(), -2.5);
        EXPECT_STREQ(Get(id, "label").text(), "crate");
        EXPECT_EQ(Get(id, "late").real(), 7);
    }
    // Overwrites a number, a string and the late variable, so a load that restored nothing would
    // fail ExpectValues.
    void Scramble(int32_t id) {
        // Looks the instance up by id, so no pointer taken before a load is relied on.
        CInstance* inst = Instance_Find(id);
        ASSERT_NE(inst, nullptr);
        Set(inst, "hp", 0);
        Set(inst, "label", "changed");
        Set(inst, "late", -1);
    }

    CInstance* m_first = nullptr;
    CInstance* m_teacher = nullptr;
    CInstance* m_blocked = nullptr;
};

TEST_F(InstanceSlotsTest, BlockAndMapVariablesReadListAndExistAlike) {
    Start({});
    Frames(1);
    MakePair();
    ExpectValues(m_first->m_id);
    ExpectValues(m_teacher->m_id);
    ExpectValues(m_blocked->m_id);
    // The teacher keeps hp outside a block, so its list serves as the reference for the other two.
    const std::vector<std::string> names = Names(m_teacher->m_id);
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(Names(m_blocked->m_id), names);
    EXPECT_EQ(Names(m_first->m_id), names);
    for (CInstance* inst : {m_first, m_teacher, m_blocked}) {
        for (const char* name : {"hp", "label", "late"})
            EXPECT_TRUE(CallBuiltinByName("variable_instance_exists", {CValue(inst->m_id), CValue(name)}).truth())
                << name;
        EXPECT_FALSE(CallBuiltinByName("variable_instance_exists", {CValue(inst->m_id), CValue("nothing")}).truth());
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(InstanceSlotsTest, BlockVariablesRollBackAndReload) {
    Start({});
    Frames(1);
    MakePair();
    // Ids are taken now because the checks after each load go by id and not through the stored
    // pointers.
    const int32_t first = m_first->m_id, teacher = m_teacher->m_id, blocked = m_blocked->m_id;
    const std::vector<std::string> names = Names(blocked);

    RollbackListener& listener = Net_State().rollbackListener;
    std::vector<uint8_t> saved;
    std::vector<int32_t> ids;
    ASSERT_TRUE(listener.SaveGameState(&saved, &ids));
    // The state has to be changed between saving and loading, or a load that did nothing would
    // pass.
    Scramble(first);
    Scramble(teacher);
    Scramble(blocked);
    ASSERT_TRUE(listener.LoadGameState(saved, &ids));
    ExpectValues(first);
    ExpectValues(teacher);
    ExpectValues(blocked);
    EXPECT_EQ(Names(blocked), names);
    std::vector<uint8_t> again;
    ASSERT_TRUE(listener.SaveGameState(&again, &ids));
    EXPECT_EQ(again, saved) << "the state after rolling back is the state saved";

    // The buffer starts at 1024 bytes and grows, so the size of the saved game does not matter.
    auto buffer = std::make_unique<IBuffer>(1024, BUFFER_GROW, 1);
    ASSERT_TRUE(Game_SaveToBuffer(buffer.get()));
    // The rollback load has just put the old values back, so they are changed again before the
    // saved game is tried.
    Scramble(first);
    Scramble(teacher);
    Scramble(blocked);
    ASSERT_TRUE(Game_LoadFromBuffer(buffer.get()));
    ExpectValues(first);
    ExpectValues(teacher);
    ExpectValues(blocked);
    // A reload must keep the order of the names as well, for each kind of storage.
    EXPECT_EQ(Names(blocked), names);
    EXPECT_EQ(Names(teacher), names);
    EXPECT_EQ(Names(first), names);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
