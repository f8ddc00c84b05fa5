// Fixture of the network tests: the network and buffer builtins registered,
// every networking event the frame would deliver collected (with a copy of
// its buffer's bytes), and the sockets, buffers and events freed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/timing.h"
#include "engine/file/async_request.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/builtin_call.h"
#include "tests/support/file_area_fixture.h"

// The engine's clock stands still (from one second) for the lifetime of the
// object; the test moves it.
struct FakeTime {
    CFakeClock clock{1000000};
    IClock* previous = nullptr;
    FakeTime() {
        previous = Clock_Install(&clock);
        Timing_Init();
    }
    ~FakeTime() {
        Clock_Install(previous);
        Timing_Init();
    }
    FakeTime(const FakeTime&) = delete;
    FakeTime& operator=(const FakeTime&) = delete;
};

struct NetEvent {
    int32_t subtype = 0;
    AsyncEventMap map;
    std::string bytes;  // a data event's buffer contents
    std::map<std::string, std::string> headers;  // an HTTP event's response headers
    bool headerMapGone = false;                  // ... whose map was destroyed after delivery
    double Num(const char* key) const;
    std::string Text(const char* key) const;
    bool Has(const char* key) const { return AsyncEventMap_Find(map, key) != nullptr; }
};

class NetTest : public FileAreaTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame's network work and event delivery.
    void Frame();
    // Runs frames until `done` holds (false after thirty seconds of trying).
    bool RunUntil(const std::function<bool()>& done);
    // Frames until at least `count` events of that "type" (subtype 68) arrived.
    bool WaitForType(int type, size_t count = 1);
    std::vector<NetEvent> OfType(int type) const;

    static double Num(const CValue& v);
    // A fixed buffer holding the bytes (used size set).
    static int32_t BufferOf(const std::string& bytes);
    // The local port a server slot listens on.
    static int32_t ServerPort(int32_t serverId);
    // The local port of a client socket slot.
    static int32_t SocketPort(int32_t socketId);

    std::vector<NetEvent> m_events;
};
