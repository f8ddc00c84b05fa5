// The object area's instance lookup as variable access walks it: the current
// room's active list in order, the reactivated instances still in the
// deactivated list, a walk stopped by its visitor, and the object hierarchy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/code/instance_lookup_provider.h"
#include "engine/object/instance.h"
#include "engine/object/instance_lists.h"
#include "engine/object/instance_lookup_install.h"
#include "engine/object/object.h"
#include "engine/room/room.h"
#include "tests/object/instance_fixture.h"

namespace {

// Collects up to `limit` visited instances, then stops the walk.
struct LookupWalk {
    std::vector<CInstance*> seen;
    size_t limit = SIZE_MAX;
    static bool Visit(CInstance* instance, void* context) {
        auto* walk = static_cast<LookupWalk*>(context);
        walk->seen.push_back(instance);
        return walk->seen.size() < walk->limit;
    }
};

class InstanceLookupTest : public InstanceTest {
protected:
    IInstanceLookupProvider& Lookup() { return InstanceLookup_EngineProvider(); }
};

TEST_F(InstanceLookupTest, TheRoomWalkVisitsTheActiveListInOrderUntilTheVisitorStops) {
    CObject* object = AddObject();
    FinishObjects();
    Create(object);
    CInstance* found = Create(object);
    Create(object);
    ASSERT_TRUE(Lookup().RoomExists());
    std::vector<CInstance*> listed;
    for (CInstance* i = m_room->activeInstances.head; i; i = i->m_pRoomNext) listed.push_back(i);
    ASSERT_EQ(listed.size(), 3u);
    for (const size_t limit : {SIZE_MAX, size_t{2}, size_t{1}}) {
        SCOPED_TRACE(limit);
        LookupWalk walk;
        walk.limit = limit;
        Lookup().ForEachRoomInstance(&LookupWalk::Visit, &walk);
        EXPECT_EQ(walk.seen, std::vector<CInstance*>(listed.begin(), listed.begin() + std::min(limit, listed.size())));
    }
    EXPECT_EQ(Lookup().Find(found->m_id), found);
}

// An activation change is pending while the instance still lies in the
// deactivated list; one already moved back is walked with the room's list.
TEST_F(InstanceLookupTest, OnlyReactivatedInstancesStillInTheDeactivatedListArePending) {
    CObject* object = AddObject();
    FinishObjects();
    CInstance* waiting = Create(object);
    CInstance* settled = Create(object);
    waiting->m_instanceFlags |= INSTANCE_FLAG_ON_INACTIVE_LIST;
    InstanceLists_State().activationChanges = {settled, nullptr, waiting};
    LookupWalk walk;
    Lookup().ForEachActivationPending(&LookupWalk::Visit, &walk);
    waiting->m_instanceFlags &= ~INSTANCE_FLAG_ON_INACTIVE_LIST;
    InstanceLists_State().activationChanges.clear();
    EXPECT_EQ(walk.seen, std::vector<CInstance*>{waiting});
}

TEST_F(InstanceLookupTest, AnObjectIsItselfAndEachOfItsAncestorsAndNothingElse) {
    CObject* root = AddObject();
    CObject* middle = AddObject(root->m_index);
    CObject* leaf = AddObject(middle->m_index);
    CObject* other = AddObject();
    FinishObjects();
    struct Case {
        CObject* object;
        CObject* ancestor;
        bool is;
    };
    const Case cases[] = {{leaf, leaf, true},   {leaf, middle, true},  {leaf, root, true},  {middle, leaf, false},
                          {leaf, other, false}, {other, root, false}, {root, root, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.object->m_index << " is a " << c.ancestor->m_index);
        EXPECT_EQ(Lookup().ObjectIsA(c.object->m_index, c.ancestor->m_index), c.is);
    }
    EXPECT_EQ(Lookup().ObjectName(other->m_index + 100), nullptr) << "no such object";
}

}  // namespace
