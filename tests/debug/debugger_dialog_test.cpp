// The keep-alive thread: while a modal dialog blocks the main thread with a
// debugger connected, "Debugger Thread" answers the client's requests; it
// runs only for the dialog's lifetime and not at all without a debugger.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/core_state.h"
#include "engine/code/function_table.h"
#include "engine/core/frame_settings.h"
#include "engine/debug/debug_internal.h"
#include "engine/debug/debug_keepalive.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/debugger.h"
#include "engine/host/dialogs.h"
#include "tests/support/builtin_call.h"
#include "tests/support/debug_client.h"
#include "tests/support/host_service_functions.h"
#include "tests/support/value_fixture.h"

namespace {

// The test client behind a lock, for the keep-alive thread to serve.
class LockedClient : public CDebugTransport {
public:
    // Requests go in on the test's thread while the keep-alive thread receives and sends, so each
    // method takes the mutex before it touches the wrapped client.
    void Request(uint32_t command) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_client.Request(command);
    }
    bool Receive(std::vector<std::vector<uint8_t>>* chunks) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_client.Receive(chunks);
    }
    void Send(const uint8_t* bytes, size_t count) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_client.Send(bytes, count);
        // Wakes the dialog blocked in WaitForReplies, which can go on once this lock is released.
        m_replied.notify_all();
    }
    void Close() override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_client.Close();
    }
    // Waits until `count` replies arrived (bounded, so a fault fails the
    // test instead of hanging it).
    bool WaitForReplies(size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        // wait_for releases the mutex while it sleeps, so Send can get in, and holds it again
        // whenever the predicate reads the count. A reply that came before the wait ends it at
        // once; after ten seconds without enough replies the result is false.
        return m_replied.wait_for(lock, std::chrono::seconds(10), [&] { return m_client.ReplyCount() >= count; });
    }
    size_t ReplyCount() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_client.ReplyCount();
    }
    std::vector<uint8_t> Reply(uint32_t command) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_client.Reply(command);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_replied;
    DebugTestClient m_client;
};

// What the blocking dialog saw.
struct DialogSeen {
    LockedClient* client = nullptr;
    int shown = 0;
    bool threadRan = false;
    bool answered = false;
};
// Global because the provider takes plain functions, which carry no pointer to the test.
DialogSeen g_seen;

// Every dialog asks the client's question and blocks until it is answered.
DialogAnswer Block() {
    ++g_seen.shown;
    // Sampled inside the dialog, since the thread is expected to be gone once the builtin returns.
    g_seen.threadRan = Debug_ThreadRunning();
    if (g_seen.client != nullptr) {
        g_seen.client->Request(15);
        // One reply is enough because each case starts with a fresh client. This call holds up the
        // main thread, so the answer has to come from another one.
        g_seen.answered = g_seen.client->WaitForReplies(1);
    }
    return DialogAnswer::Ok;
}
DialogAnswer Message(const char*, const char*) { return Block(); }
DialogAnswer Input(const char*, const char*, const char*, std::string* answer) {
    *answer = "12";
    return Block();
}

class DebuggerDialogTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Debug_ResetState();
        Function_FreeTable();
        Dialog_RegisterBuiltins();
        // Leaves the client null, so a dialog shown without a debugger returns at once instead of
        // waiting for a reply.
        g_seen = DialogSeen{};
        Run_FrameSettings().version2 = true;  // the debugger's messages are on
    }
    void TearDown() override {
        Debug_Attach(nullptr);
        Debug_ResetState();
        Function_FreeTable();
        g_seen = DialogSeen{};
        Core_ResetState();
        ValueTest::TearDown();
    }
    // Declared before m_dialogs, which takes its address; members are destroyed in reverse, so the
    // scope ends while the provider still exists.
    DialogFunctionProvider m_blocking{Message, Message, Input, nullptr, nullptr};
    ProviderScope<IDialogProvider> m_dialogs{Dialog_SetProvider, &m_blocking};
};

TEST_F(DebuggerDialogTest, TheKeepAliveThreadAnswersWhileEachModalDialogBlocks) {
    struct Case {
        const char* builtin;
        std::vector<CValue> args;
        bool announced;  // "Show modal dialog" queued
    };
    const Case cases[] = {
        {"show_message", {CValue("hello")}, true},
        {"show_question", {CValue("sure?")}, true},
        {"get_string", {CValue("name"), CValue("")}, false},
        {"get_integer", {CValue("count"), CValue(0.0)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.builtin);
        LockedClient client;
        Debug_Attach(&client);
        // Sets only the client; the count and both flags fall back to their defaults for this
        // case.
        g_seen = DialogSeen{&client};
        CallBuiltinByName(c.builtin, c.args);
        EXPECT_EQ(g_seen.shown, 1);
        EXPECT_TRUE(g_seen.threadRan);
        EXPECT_TRUE(g_seen.answered);
        EXPECT_FALSE(Debug_ThreadRunning());
        ASSERT_EQ(client.ReplyCount(), 1u);
        // Command 15 asks for the picked instance, and -1 means none is picked.
        EXPECT_EQ(ReplyReader(client.Reply(15)).I(), -1);
        const std::vector<DebugMessage>& messages = Debug_State().link.messages;
        // The empty check guards back(). The two input dialogs expect false, which holds for an
        // empty queue as well as for a different last message.
        EXPECT_EQ(!messages.empty() && messages.back().text == "Show modal dialog", c.announced);
        // The client dies at the end of this iteration, so it is detached first. The reset then
        // drops the queued messages, or the next case could find this one's text.
        Debug_Attach(nullptr);
        Debug_ResetState();
    }
}

TEST_F(DebuggerDialogTest, WithoutADebuggerNoThreadRuns) {
    CallBuiltinByName("show_message", {CValue("hello")});
    EXPECT_EQ(g_seen.shown, 1);
    EXPECT_FALSE(g_seen.threadRan);
    EXPECT_TRUE(Debug_State().link.messages.empty());
}

}  // namespace
