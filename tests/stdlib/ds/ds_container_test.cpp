// Stacks, queues and priority queues: order, queue compaction, priority ties
// and removal, empty containers.
#include <gtest/gtest.h>

#include "engine/stdlib/ds/ds_containers.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "tests/stdlib/ds/ds_fixture.h"

namespace {

using DsContainerTest = DsTest;

TEST_F(DsContainerTest, StackPopsInReverseOrder) {
    const CValue stack = Call("ds_stack_create");
    // One call pushes its values from left to right, which leaves 3 on top.
    Call("ds_stack_push", {stack, 1.0, 2.0, 3.0});
    EXPECT_EQ(Call("ds_stack_top", {stack}).real(), 3);
    for (double expected : {3.0, 2.0, 1.0}) EXPECT_EQ(Call("ds_stack_pop", {stack}).real(), expected);
    EXPECT_TRUE(Call("ds_stack_pop", {stack}).isUndefined());
    EXPECT_TRUE(Call("ds_stack_top", {stack}).isUndefined());
}

// Spent slots must outnumber live ones and also number more than 16 in these cases. 17 spent
// against 3 live compacts to slots 0 to 3; 17 against 23 does not, nor does 16 against 4.
TEST_F(DsContainerTest, QueueCompactsOnceSpentSlotsOutnumberLiveOnes) {
    struct Case {
        int enqueued, dequeued;
        // Live values occupy the slots from head up to but excluding end, so end minus head is the
        // size: 40 - 17 = 23.
        int32_t head, end;
    } cases[] = {{20, 17, 0, 3}, {40, 17, 17, 40}, {20, 16, 16, 20}};
    for (const Case& c : cases) {
        const CValue queue = Call("ds_queue_create");
        for (int i = 1; i <= c.enqueued; ++i) Call("ds_queue_enqueue", {queue, static_cast<double>(i)});
        for (int i = 1; i <= c.dequeued; ++i) EXPECT_EQ(Call("ds_queue_dequeue", {queue}).real(), i);
        // Compaction does not show through the builtins, so the record's own positions are read.
        const CDS_Queue* record = DS_Queues().Get(IndexOf(queue));
        EXPECT_EQ(record->m_head, c.head) << c.enqueued << "/" << c.dequeued;
        EXPECT_EQ(record->m_end, c.end) << c.enqueued << "/" << c.dequeued;
        // Values are numbered from 1 in the order they went in, so the next one out is the
        // dequeued count plus one.
        EXPECT_EQ(Call("ds_queue_head", {queue}).real(), c.dequeued + 1);
        EXPECT_EQ(Call("ds_queue_tail", {queue}).real(), c.enqueued);
        EXPECT_EQ(Call("ds_queue_size", {queue}).real(), c.enqueued - c.dequeued);
    }
}

TEST_F(DsContainerTest, ClearedQueueStartsAgainAtSlotZero) {
    const CValue queue = Call("ds_queue_create");
    Call("ds_queue_enqueue", {queue, 1.0, 2.0});
    // Leaves one spent slot, so the clear has a head position to reset.
    Call("ds_queue_dequeue", {queue});
    Call("ds_queue_clear", {queue});
    Call("ds_queue_enqueue", {queue, 5.0});
    EXPECT_EQ(DS_Queues().Get(IndexOf(queue))->m_head, 0);
    EXPECT_EQ(Call("ds_queue_dequeue", {queue}).real(), 5);
    EXPECT_TRUE(Call("ds_queue_dequeue", {queue}).isUndefined());
}

TEST_F(DsContainerTest, PriorityTiesGoToTheFirstInStorageOrder) {
    const CValue p = Call("ds_priority_create");
    Call("ds_priority_add", {p, Text("a"), 5.0});
    Call("ds_priority_add", {p, Text("b"), 1.0});
    Call("ds_priority_add", {p, Text("c"), 5.0});
    EXPECT_EQ(std::string(Call("ds_priority_find_max", {p}).text()), "a");
    EXPECT_EQ(std::string(Call("ds_priority_delete_min", {p}).text()), "b");
    EXPECT_EQ(std::string(Call("ds_priority_find_max", {p}).text()), "a");
    EXPECT_EQ(std::string(Call("ds_priority_delete_max", {p}).text()), "a");
    // The remaining value now sits in slot 0, so deleting leaves no gap in storage.
    EXPECT_EQ(std::string(DS_Priorities().Get(IndexOf(p))->m_values.data[0].str->Text()), "c");
    EXPECT_EQ(Call("ds_priority_find_priority", {p, Text("c")}).real(), 5);
    Call("ds_priority_delete_value", {p, Text("c")});
    // On an empty queue the delete reads as 0, whereas the finds below give undefined.
    EXPECT_EQ(Call("ds_priority_delete_max", {p}).real(), 0);
    EXPECT_TRUE(Call("ds_priority_find_max", {p}).isUndefined());
    EXPECT_TRUE(Call("ds_priority_find_priority", {p, Text("c")}).isUndefined());
}

TEST_F(DsContainerTest, ChangePriorityFindsTheValueWithinTheEpsilon) {
    Call("ds_set_precision", {0.5});
    const CValue p = Call("ds_priority_create");
    Call("ds_priority_add", {p, 1.0, 10.0});
    Call("ds_priority_add", {p, 7.0, 20.0});
    // 1.4 is 0.4 away from the stored 1.0, inside the 0.5 epsilon, and far from 7.0. The new
    // priority 30 then beats 20, so the maximum becomes 1.
    Call("ds_priority_change_priority", {p, 1.4, 30.0});
    EXPECT_EQ(Call("ds_priority_find_max", {p}).real(), 1);
}

TEST_F(DsContainerTest, CopiesAreIndependent) {
    const CValue a = Call("ds_stack_create"), b = Call("ds_stack_create");
    Call("ds_stack_push", {a, Text("x"), Text("y")});
    // The destination comes first in the copy calls.
    Call("ds_stack_copy", {b, a});
    Call("ds_stack_pop", {a});
    EXPECT_EQ(Call("ds_stack_size", {b}).real(), 2);
    // "y" has been popped from the source, so the copy must hold the text by itself.
    EXPECT_EQ(std::string(Call("ds_stack_top", {b}).text()), "y");
    const CValue q = Call("ds_queue_create"), q2 = Call("ds_queue_create");
    Call("ds_queue_enqueue", {q, 1.0, 2.0});
    Call("ds_queue_dequeue", {q});
    Call("ds_queue_copy", {q2, q});
    // The source had a spent slot when copied; the copy starts at the live value 2, not at the
    // dequeued 1.
    EXPECT_EQ(Call("ds_queue_head", {q2}).real(), 2);
    const CValue p = Call("ds_priority_create"), p2 = Call("ds_priority_create");
    Call("ds_priority_add", {p, Text("v"), 1.0});
    Call("ds_priority_copy", {p2, p});
    Call("ds_priority_clear", {p});
    EXPECT_EQ(std::string(Call("ds_priority_find_min", {p2}).text()), "v");
    EXPECT_EQ(Call("ds_priority_empty", {p}).real(), 1);
}

}  // namespace
