// The rollback session and its backends: the single-player backend, which
// passes the local input straight through, and the sync-test backend, which
// keeps a ring of saved states, simulates every frame again from the previous
// state and compares checksums. Backends reach the engine through a
// SessionListener. Result codes: RollbackResult.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum RollbackResult : int32_t {
    kRollbackOk = 0,
    kRollbackNoBackend = 1,
    kRollbackNoSuchPlayer = 3,
    kRollbackUnsupported = 5,
    kRollbackNotRunning = 6,
    kRollbackNotAllowed = 11,
    kRollbackPrefsTooLong = 14,
};

constexpr int32_t kRollbackInputMax = 30;    // bytes of one player's input record
constexpr int32_t kRollbackPrefsMax = 800;   // bytes of one preferences value
constexpr int32_t kRollbackRingSize = 22;    // saved frames

enum RollbackEventCode : int32_t {
    kRollbackEventRunning = 1003,
    kRollbackEventChat = 1013,
    kRollbackEventPrefs = 1014,
};

struct RollbackEvent {
    int32_t code = 0;
    int32_t player = 0;
    int32_t value = 0;
    int32_t third = 0;
    std::vector<uint8_t> data;  // chat text or preferences bytes
};

// What a backend asks of the engine.
class SessionListener {
public:
    virtual ~SessionListener() = default;
    virtual bool SaveGameState(std::vector<uint8_t>* state, std::vector<int32_t>* ids) = 0;
    virtual bool LoadGameState(const std::vector<uint8_t>& state, const std::vector<int32_t>* ids) = 0;
    virtual bool LogGameState(const char* fileName, const std::vector<uint8_t>& state) = 0;
    virtual bool CompareGameStates(const std::vector<uint8_t>& base, const std::vector<uint8_t>& rollback) = 0;
    virtual bool AdvanceFrame() = 0;
    virtual bool OnEvent(const RollbackEvent& event) = 0;
};

// One saved frame of the ring.
struct SavedFrame {
    std::vector<uint8_t> state;
    std::vector<int32_t> ids;
    int32_t frame = 0;
    uint32_t checksum = 0;
};

// The ring of saved frames.
class RollbackSync {
public:
    explicit RollbackSync(SessionListener* listener) : m_listener(listener) {}
    void SaveCurrentFrame();
    void IncrementFrame();
    // Loads a saved frame back; a frame no longer in the ring fails the check
    // (the process ends with a message).
    void LoadFrame(int32_t frame);
    const SavedFrame& LastSaved() const;
    const SavedFrame& Entry(int32_t frame) const;
    int32_t FrameCount() const { return m_frameCount; }

private:
    SessionListener* m_listener;
    SavedFrame m_ring[kRollbackRingSize];
    int32_t m_lastSaved = -1;
    int32_t m_frameCount = 0;
};

class RollbackBackend {
public:
    virtual ~RollbackBackend() = default;
    virtual int32_t Poll() { return kRollbackOk; }
    virtual int32_t AddPlayer(int32_t type, int32_t number, int32_t* handle) = 0;
    virtual int32_t AddLocalInput(int32_t handle, const uint8_t* bytes, int32_t length) = 0;
    virtual int32_t SyncInputs(uint8_t* out, int32_t length) = 0;
    virtual int32_t AdvanceFrame() { return kRollbackOk; }
    virtual int32_t SetFrameDelay(int32_t) { return kRollbackUnsupported; }
    virtual int32_t SetRandomInput(bool) { return kRollbackUnsupported; }
    virtual int32_t MarkFrame(int32_t) { return kRollbackUnsupported; }
    virtual int32_t Start();
    virtual int32_t Chat(const char* text, int32_t target);
    virtual int32_t SetPlayerPrefs(const uint8_t*, int32_t, int32_t) { return kRollbackUnsupported; }
    virtual int32_t SetLocalPrefs(const uint8_t* bytes, int32_t length) { return PrefsEvent(bytes, length, 0); }
    virtual int32_t SetExtraLatency(int32_t) { return kRollbackUnsupported; }
    virtual int32_t GetCurrentFrame() { return -1; }

protected:
    RollbackBackend(SessionListener* listener, bool manualStart, bool usePrefs)
        : m_listener(listener), m_manualStart(manualStart), m_usePrefs(usePrefs) {}
    // Reports the game running once it may start.
    void StartCheck();
    int32_t PrefsEvent(const uint8_t* bytes, int32_t length, int32_t player);

    SessionListener* m_listener;
    bool m_running = false;
    bool m_manualStart;
    bool m_usePrefs;
    bool m_prefsSet = false;
    bool m_startRequested = false;
};

class SinglePlayerBackend : public RollbackBackend {
public:
    SinglePlayerBackend(SessionListener* listener, bool manualStart, bool usePrefs)
        : RollbackBackend(listener, manualStart, usePrefs) {}
    int32_t Poll() override;
    int32_t AddPlayer(int32_t type, int32_t number, int32_t* handle) override;
    int32_t AddLocalInput(int32_t handle, const uint8_t* bytes, int32_t length) override;
    int32_t SyncInputs(uint8_t* out, int32_t length) override;
    int32_t AdvanceFrame() override;
    int32_t MarkFrame(int32_t) override { return kRollbackOk; }
    int32_t GetCurrentFrame() override { return m_frame; }

private:
    int32_t m_frame = -1;
    uint8_t m_input[kRollbackInputMax] = {};
};

class SyncTestBackend : public RollbackBackend {
public:
    SyncTestBackend(SessionListener* listener, int32_t players, int32_t inputSize, bool manualStart, bool usePrefs);
    int32_t Poll() override;
    int32_t AddPlayer(int32_t type, int32_t number, int32_t* handle) override;
    int32_t AddLocalInput(int32_t handle, const uint8_t* bytes, int32_t length) override;
    int32_t SyncInputs(uint8_t* out, int32_t length) override;
    int32_t AdvanceFrame() override;
    int32_t SetRandomInput(bool on) override {
        m_randomInput = on;
        return kRollbackOk;
    }
    int32_t MarkFrame(int32_t) override {
        m_markedFrame = m_sync.FrameCount();
        return kRollbackOk;
    }
    int32_t SetPlayerPrefs(const uint8_t* bytes, int32_t length, int32_t player) override {
        return PrefsEvent(bytes, length, player);
    }
    int32_t GetCurrentFrame() override;
    // Mismatches found so far (each also reported).
    int32_t Mismatches() const { return m_mismatches; }

private:
    using Input = std::vector<uint8_t>;
    RollbackSync m_sync;
    int32_t m_players;
    int32_t m_inputSize;
    int32_t m_lastVerified = 0;
    int32_t m_markedFrame = -1;
    bool m_rollingBack = false;
    bool m_randomInput = true;
    std::vector<Input> m_current, m_last, m_savedInputs;
    int32_t m_savedFrame = 0;
    uint32_t m_savedChecksum = 0;
    std::vector<uint8_t> m_savedState;
    int32_t m_mismatches = 0;
};

// The object through which the engine reaches the backend.
class RollbackSession {
public:
    int32_t StartSinglePlayer(SessionListener* listener, bool manualStart, bool usePrefs);
    int32_t StartSyncTest(SessionListener* listener, int32_t players, int32_t inputSize, bool manualStart,
                          bool usePrefs);
    RollbackBackend* Backend() const { return m_backend.get(); }
    int32_t Poll() { return m_backend ? m_backend->Poll() : kRollbackNoBackend; }
    int32_t GetCurrentFrame() { return m_backend ? m_backend->GetCurrentFrame() : -1; }

private:
    std::unique_ptr<RollbackBackend> m_backend;
};
