// An object of its own for tests that watch events: object 0 of a fresh
// object table, whose events of the kinds given run a handler that logs
// "id:type/subtype" (or what `describe` makes of it) and then calls onEvent.
// Instances of object 0 run their events on it. While it lives a room counts
// as current and no room change is pending, as events run only then; the
// object table and the code link data go with it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/code/link_record.h"
#include "engine/core/room_change.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/object.h"
#include "engine/object/room_provider.h"
#include "engine/value/instance.h"

class TestEventObject {
public:
    // Events as (type, subtype) pairs.
    explicit TestEventObject(std::initializer_list<std::pair<int32_t, int32_t>> events) {
        s_current = this;
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        Code_SetLinkSource(&kLinkSource);
        EXPECT_EQ(0, Code_InitLinkTable(&m_record));
        Object_InitTable();
        CObject* object = Object_GetByIndex(Object_AddInternal());
        EXPECT_EQ(object->m_index, 0);
        for (const auto& [type, subtype] : events)
            object->SetOwnEvent(type, subtype, Event_NewRecord(object->m_index, 0));
        Object_LinkHierarchy();
    }
    ~TestEventObject() {
        Object_FreeAll();
        Code_FreeLinkData();
        Code_SetLinkSource(nullptr);
        s_current = nullptr;
    }
    TestEventObject(const TestEventObject&) = delete;
    TestEventObject& operator=(const TestEventObject&) = delete;

    std::vector<std::string> events;
    std::function<std::string(CInstance* instance, int32_t type, int32_t subtype)> describe;
    std::function<void(CInstance* instance, int32_t type, int32_t subtype)> onEvent;

private:
    static void Handle(ZMObjectBase* self, ZMObjectBase*) {
        const EventContext context = Event_GetContext();
        auto* instance = static_cast<CInstance*>(self);
        TestEventObject& me = *s_current;
        me.events.push_back(me.describe ? me.describe(instance, context.type, context.number)
                                        : std::to_string(instance->m_id) + ":" + std::to_string(context.type) +
                                              "/" + std::to_string(context.number));
        if (me.onEvent) me.onEvent(instance, context.type, context.number);
    }

    static inline TestEventObject* s_current = nullptr;
    static inline CodeTableEntry s_codeTable[] = {
        {"tsk_Object_o_test_event_Other_0", CodeKind::ObjectEvent, nullptr, Handle, nullptr}};
    static inline NameSlot* s_noSlots[] = {nullptr};
    static inline StackTraceFrame* s_traceHead = nullptr;
    static inline const CodeLinkTable kLinkSource = {nullptr, 0, 0, 0, 1, s_noSlots, s_noSlots, s_codeTable,
                                                     &s_traceHead};
    CodeLinkTable m_record{};
    struct RoomCurrent : CNullRoomProvider {
        bool Exists() override { return true; }
    } m_room;
    ProviderScope<IRoomProvider> m_rooms{Room_SetProvider, &m_room};
};
