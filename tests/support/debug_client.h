// Test helper: a debugger client over an in-process link. Requests are
// queued for the game's next poll; every reply is checked against the
// packet format (magic, length word equal to the bytes, command word).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/debug/debug_bytes.h"
#include "engine/debug/debugger.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

class DebugTestClient : public CDebugTransport {
public:
    // A request: header and payload.
    void Request(uint32_t command, const CDebugWriter& payload = CDebugWriter()) {
        CDebugWriter w;
        w.U32(DEBUG_MAGIC);
        w.U32(DEBUG_REQUEST_HEADER_WORD);
        w.U32(0);
        w.U32(command);
        w.Raw(payload.Bytes().data(), payload.Bytes().size());
        m_outgoing.push_back(w.Bytes());
    }
    void RawRequest(std::vector<uint8_t> bytes) { m_outgoing.push_back(std::move(bytes)); }
    // Ends the link once the queued requests are delivered.
    void HangUpAfterQueue() { m_hangUp = true; }
    // While on, a poll that finds nothing queued ends the link (a game held
    // in the debugger's pause then goes on instead of waiting for a request
    // the test never sends); Starved() tells it happened.
    void HangUpWhenIdle(bool on) {
        m_hangUpWhenIdle = on;
        m_starved = false;
    }
    bool Starved() const { return m_starved; }

    bool Receive(std::vector<std::vector<uint8_t>>* chunks) override {
        // One request a poll, as a client waits for each answer.
        if (!m_outgoing.empty()) {
            chunks->push_back(m_outgoing.front());
            m_outgoing.pop_front();
            return true;
        }
        if (m_hangUpWhenIdle) {
            m_starved = true;
            return false;
        }
        return !m_hangUp && !m_closed;
    }
    void Send(const uint8_t* bytes, size_t count) override { m_replies.emplace_back(bytes, bytes + count); }
    void Close() override { m_closed = true; }

    bool Closed() const { return m_closed; }
    size_t Pending() const { return m_outgoing.size(); }
    size_t ReplyCount() const { return m_replies.size(); }
    // The next reply's body after the checked header; fails the test when
    // the header is wrong.
    std::vector<uint8_t> Reply(uint32_t command);

private:
    std::deque<std::vector<uint8_t>> m_outgoing;
    std::deque<std::vector<uint8_t>> m_replies;
    bool m_hangUp = false;
    bool m_hangUpWhenIdle = false;
    bool m_starved = false;
    bool m_closed = false;
};

// Header bytes of a reply to `command`: magic, length, and the command word
// except in the reply to 21 (the debug-info file), which has none.
inline size_t DebugReply_HeaderSize(uint32_t command) { return command == 21 ? 8 : 12; }

// The body of one whole reply after its header is checked against the packet
// format (magic, length word equal to the bytes, command word); empty and the
// test failed when the header is wrong.
inline std::vector<uint8_t> DebugReply_Body(const std::vector<uint8_t>& bytes, uint32_t command) {
    const size_t header = DebugReply_HeaderSize(command);
    EXPECT_GE(bytes.size(), header) << "reply to command " << command;
    if (bytes.size() < header) return {};
    uint32_t magic = 0, length = 0, word = 0;
    std::memcpy(&magic, bytes.data(), 4);
    std::memcpy(&length, bytes.data() + 4, 4);
    EXPECT_EQ(magic, DEBUG_MAGIC) << "reply to command " << command;
    EXPECT_EQ(length, bytes.size()) << "reply to command " << command;
    if (header == 12) {
        std::memcpy(&word, bytes.data() + 8, 4);
        EXPECT_EQ(word, command);
    }
    return std::vector<uint8_t>(bytes.begin() + static_cast<long>(header), bytes.end());
}

inline std::vector<uint8_t> DebugTestClient::Reply(uint32_t command) {
    EXPECT_FALSE(m_replies.empty());
    if (m_replies.empty()) return {};
    std::vector<uint8_t> bytes = std::move(m_replies.front());
    m_replies.pop_front();
    return DebugReply_Body(bytes, command);
}

// The bytes a ReplyReader reads (held before the reader is built).
struct ReplyBytes {
    std::vector<uint8_t> held;
};

// Reads a reply body (its own copy) with the checks of the packet reader.
class ReplyReader : private ReplyBytes, public CDebugReader {
public:
    explicit ReplyReader(std::vector<uint8_t> bytes)
        : ReplyBytes{std::move(bytes)}, CDebugReader(held.data(), held.size()) {}
    uint32_t U() {
        uint32_t v = 0;
        EXPECT_TRUE(U32(&v));
        return v;
    }
    int32_t I() {
        int32_t v = 0;
        EXPECT_TRUE(I32(&v));
        return v;
    }
    uint64_t U64v() {
        uint64_t v = 0;
        EXPECT_TRUE(U64(&v));
        return v;
    }
    double D() {
        double v = 0;
        EXPECT_TRUE(F64(&v));
        return v;
    }
    float F() {
        uint32_t bits = U();
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    std::string S() {
        const uint32_t n = U();
        std::string text(n, '\0');
        EXPECT_TRUE(n > 0 && Bytes(text.data(), n));
        if (!text.empty()) text.pop_back();
        return text;
    }
};

// Where a game-state reply (command 11) says the game stands: its paused
// flag, then the code index and instruction offset of the running code.
struct DebugStop {
    bool paused = false;
    int32_t code = -1;
    uint32_t offset = 0;
};
inline DebugStop DebugReply_Stop(ReplyReader& r) {
    DebugStop stop;
    stop.paused = r.U() == 1;
    r.U();     // memory in use
    r.U64v();  // free pool bytes
    stop.code = static_cast<int32_t>(r.U64v() >> 32);
    stop.offset = r.U();
    return stop;
}

// Skips an instance record's fields from `from` up to (not including)
// field `to` (1-based, every field before 81 is 4 bytes).
inline void DebugReply_SkipFields(ReplyReader& r, int from, int to) {
    ASSERT_TRUE(r.Skip(4 * static_cast<size_t>(to - from)));
}

// An instance record's own variables, all numbers, after its last builtin
// field: by name. `numbered`: each goes by its variable id (the client has
// read the game description) instead of with its name.
inline std::map<std::string, double> DebugReply_RealVariables(ReplyReader& r, bool numbered) {
    std::map<std::string, double> values;
    const uint32_t n = r.U();
    for (uint32_t i = 0; i < n && r.Remaining() > 0; ++i) {
        const int32_t id = r.I();
        const std::string name = id == -1 ? r.S() : Variable_GetName(nullptr, id);
        EXPECT_EQ(id != -1, numbered) << name;
        EXPECT_EQ(r.U(), static_cast<uint32_t>(VALUE_REAL)) << name;
        values[name] = r.D();
    }
    return values;
}
