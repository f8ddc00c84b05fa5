// Rollback session, backends and the ring of saved frames (see rollback_session.h).
#include "engine/net/rollback/rollback_session.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/error.h"
#include "engine/net/rollback/rollback_checksum.h"

// --- saved frames -----------------------------------------------------------------------
void RollbackSync::SaveCurrentFrame() {
    // Frame n shares its slot with n - 22 and n + 22, so saving frame 22 replaces frame 0 in slot
    // 0.
    SavedFrame& entry = m_ring[m_frameCount % kRollbackRingSize];
    entry.state.clear();
    entry.ids.clear();
    entry.frame = m_frameCount;
    m_listener->SaveGameState(&entry.state, &entry.ids);
    entry.checksum = Rollback_Checksum(entry.state.data(), entry.state.size());
    Rollback_Log("=== Saved frame info %d (size: %d  checksum: %08x).\n", entry.frame,
                 static_cast<int>(entry.state.size()), entry.checksum);
    m_lastSaved = m_frameCount;
}

void RollbackSync::IncrementFrame() {
    ++m_frameCount;
    SaveCurrentFrame();
}

void RollbackSync::LoadFrame(int32_t frame) {
    const SavedFrame& entry = m_ring[((frame % kRollbackRingSize) + kRollbackRingSize) % kRollbackRingSize];
    // The slot may hold a newer frame by now; its stored number tells whether the wanted one is
    // still there.
    ROLLBACK_ASSERT(entry.frame == frame, "sync", 273);
    Rollback_Log("=== Loading frame info %d (size: %d  checksum: %08x).\n", frame,
                 static_cast<int>(entry.state.size()), entry.checksum);
    // An unused slot also carries frame number 0, so LoadFrame(0) before any save passes the first
    // check and is stopped by this one.
    ROLLBACK_ASSERT(!entry.state.empty(), "sync", 277);
    m_listener->LoadGameState(entry.state, &entry.ids);
    // Counting resumes from the loaded frame, so the next IncrementFrame writes over the slot of
    // frame + 1.
    m_frameCount = m_lastSaved = frame;
}

const SavedFrame& RollbackSync::LastSaved() const {
    return m_ring[(m_lastSaved < 0 ? 0 : m_lastSaved) % kRollbackRingSize];
}

const SavedFrame& RollbackSync::Entry(int32_t frame) const {
    // The second remainder keeps the index in range for negative frames: -1 gives -1 + 22 = 21.
    return m_ring[((frame % kRollbackRingSize) + kRollbackRingSize) % kRollbackRingSize];
}

// --- shared backend behaviour ----------------------------------------------------------
void RollbackBackend::StartCheck() {
    if (m_running) return;
    // Without manual start and preferences the first poll starts the game. With either of them it
    // waits until Start has set the request flag.
    if ((!m_manualStart && !m_usePrefs) || m_startRequested) {
        RollbackEvent event;
        event.code = kRollbackEventRunning;
        // Set before the event goes out, so a listener that polls or adds input from its handler
        // already finds the game running and causes no second event.
        m_running = true;
        m_listener->OnEvent(event);
    }
}

int32_t RollbackBackend::Start() {
    // With preferences in use, a start is refused until PrefsEvent has accepted a value. An
    // accepted start only sets a flag; the running event follows at the next StartCheck.
    if (m_usePrefs && !m_prefsSet) return kRollbackNotAllowed;
    m_startRequested = true;
    return kRollbackOk;
}

int32_t RollbackBackend::Chat(const char* text, int32_t target) {
    RollbackEvent event;
    event.code = kRollbackEventChat;
    event.player = 0;
    event.value = target;
    const size_t length = text ? std::strlen(text) : 0;
    // At most 127 bytes are passed on, without a terminator: a text of 200 bytes is cut to its
    // first 127. Null text gives an event with empty data.
    event.data.assign(text, text + (length > 127 ? 127 : length));
    m_listener->OnEvent(event);
    return kRollbackOk;
}

int32_t RollbackBackend::PrefsEvent(const uint8_t* bytes, int32_t length, int32_t player) {
    // Preferences are fixed once the game runs, so they must arrive before the poll that starts
    // it.
    if (!m_usePrefs || m_running) return kRollbackNotAllowed;
    if (length > kRollbackPrefsMax) return kRollbackPrefsTooLong;
    RollbackEvent event;
    event.code = kRollbackEventPrefs;
    event.player = player;
    event.value = length;
    if (length > 0) event.data.assign(bytes, bytes + length);
    // Set before the event, so the listener may call Start from its handler.
    m_prefsSet = true;
    m_listener->OnEvent(event);
    return kRollbackOk;
}

namespace {
// Input longer than one record is refused rather than written past it.
bool InputFits(int32_t length, int32_t limit) {
    if (length >= 0 && length <= limit) return true;
    ReportError("Rollback input of %d bytes is longer than the %d-byte input record.", length, limit);
    return false;
}
}  // namespace

// --- single player ----------------------------------------------------------------------
int32_t SinglePlayerBackend::Poll() {
    StartCheck();
    return kRollbackOk;
}

int32_t SinglePlayerBackend::AddPlayer(int32_t, int32_t number, int32_t* handle) {
    if (number != 1) return kRollbackNoSuchPlayer;
    if (handle) *handle = 0;
    return kRollbackOk;
}

int32_t SinglePlayerBackend::AddLocalInput(int32_t, const uint8_t* bytes, int32_t length) {
    if (!m_running) return kRollbackNotRunning;
    if (!InputFits(length, kRollbackInputMax)) return kRollbackNotAllowed;
    // Inputs added during one frame are combined, not replaced: 0x01 followed by 0x04 leaves 0x05.
    // AdvanceFrame clears the record for the next frame.
    for (int32_t i = 0; i < length; ++i) m_input[i] |= bytes[i];
    return kRollbackOk;
}

int32_t SinglePlayerBackend::SyncInputs(uint8_t* out, int32_t length) {
    if (!m_running) return kRollbackNotRunning;
    std::memcpy(out, m_input, static_cast<size_t>(length < kRollbackInputMax ? length : kRollbackInputMax));
    return kRollbackOk;
}

int32_t SinglePlayerBackend::AdvanceFrame() {
    // The counter begins at -1, so the first advance makes the current frame 0.
    ++m_frame;
    std::memset(m_input, 0, sizeof m_input);
    return kRollbackOk;
}

// --- sync test --------------------------------------------------------------------------
SyncTestBackend::SyncTestBackend(SessionListener* listener, int32_t players, int32_t inputSize, bool manualStart,
                                 bool usePrefs)
    : RollbackBackend(listener, manualStart, usePrefs),
      m_sync(listener),
      m_players(players < 1 ? 1 : players),
      m_inputSize(inputSize),
      m_current(static_cast<size_t>(m_players), Input(kRollbackInputMax, 0)),
      m_last(m_current) {}

int32_t SyncTestBackend::Poll() {
    StartCheck();
    return kRollbackOk;
}

int32_t SyncTestBackend::AddPlayer(int32_t, int32_t number, int32_t* handle) {
    if (number < 1 || number > m_players) return kRollbackNoSuchPlayer;
    // Player numbers count from 1 and handles from 0, so player 2 gets handle 1, the index into
    // the input lists.
    if (handle) *handle = number - 1;
    return kRollbackOk;
}

int32_t SyncTestBackend::AddLocalInput(int32_t handle, const uint8_t* bytes, int32_t length) {
    if (!m_running) return kRollbackNotRunning;
    if (handle < 0 || handle >= m_players) return kRollbackNoSuchPlayer;
    if (!InputFits(length, m_inputSize < kRollbackInputMax ? m_inputSize : kRollbackInputMax)) return kRollbackNotAllowed;
    Input& input = m_current[static_cast<size_t>(handle)];
    for (int32_t i = 0; i < length; ++i) input[static_cast<size_t>(i)] |= bytes[i];
    return kRollbackOk;
}

int32_t SyncTestBackend::SyncInputs(uint8_t* out, int32_t length) {
    if (!m_running) return kRollbackNotRunning;
    const std::vector<Input>* source = &m_savedInputs;
    if (!m_rollingBack) {
        // IncrementFrame saves only the frames after a step, so the starting state, frame 0, has
        // to be saved here before the first step changes it.
        if (m_sync.FrameCount() == 0) m_sync.SaveCurrentFrame();
        // Random bytes replace whatever was added for players 2 and up; the first player keeps the
        // local input. They are drawn only outside a replay, which must see the same bytes as the
        // first run.
        if (m_randomInput && m_players >= 2) {
            for (size_t p = 1; p < m_current.size(); ++p)
                for (int32_t i = 0; i < m_inputSize && i < kRollbackInputMax; ++i)
                    m_current[p][static_cast<size_t>(i)] = static_cast<uint8_t>(std::rand() & 0xFF);
        }
        source = &m_current;
    }
    // Keeps what was handed out, random bytes included; AdvanceFrame turns it into the input of
    // the replay.
    m_last = *source;
    for (size_t p = 0; p < m_last.size(); ++p) {
        for (int32_t i = 0; i < m_inputSize; ++i) {
            // Records lie one after another, m_inputSize bytes each: with a size of 4, byte 2 of
            // the second player goes to out[6].
            const size_t at = p * static_cast<size_t>(m_inputSize) + static_cast<size_t>(i);
            if (at < static_cast<size_t>(length) && i < kRollbackInputMax) out[at] = m_last[p][static_cast<size_t>(i)];
        }
    }
    return kRollbackOk;
}

int32_t SyncTestBackend::AdvanceFrame() {
    const int32_t before = m_sync.FrameCount();
    m_sync.IncrementFrame();
    for (Input& input : m_current) std::fill(input.begin(), input.end(), 0);
    // The replay started below comes back into this method through the listener. Returning here
    // keeps it from starting another replay and from overwriting the saved copies.
    if (m_rollingBack) return kRollbackOk;
    const int32_t frame = m_sync.FrameCount();
    m_savedFrame = frame;
    m_savedInputs = m_last;
    const SavedFrame& saved = m_sync.LastSaved();
    // The state must be copied, because the replay saves the same frame number into the same ring
    // slot.
    m_savedState = saved.state;
    m_savedChecksum = saved.checksum;
    // The step from the marked frame and the one after it are accepted without a replay. The
    // initial mark of -1 exempts the step from frame 0; a mark at 10 exempts those from 10 and 11.
    if (before == m_markedFrame || before == m_markedFrame + 1) {
        m_lastVerified = frame;
        return kRollbackOk;
    }
    if (frame <= m_lastVerified) return kRollbackOk;
    // Goes back to the last accepted frame and simulates again with the saved inputs. After the
    // step from 1 to 2, frame 1 is loaded and the replay should end at 2 with an equal checksum.
    m_sync.LoadFrame(m_lastVerified);
    m_rollingBack = true;
    m_listener->AdvanceFrame();
    // The listener has to advance exactly one frame during the replay; any other number counts as
    // a mismatch.
    if (m_sync.FrameCount() != frame) {
        std::printf("Frame number %d does not match saved frame number %d\n", m_sync.FrameCount(), frame);
        ++m_mismatches;
    }
    const SavedFrame& again = m_sync.Entry(frame);
    if (again.checksum != m_savedChecksum) {
        m_listener->LogGameState("state-original.log", m_savedState);
        m_listener->LogGameState("state-rollback.log", again.state);
        m_listener->CompareGameStates(m_savedState, again.state);
        std::printf("Checksum for frame %d does not match saved (%u != %u)\n", frame, again.checksum,
                    m_savedChecksum);
        std::fflush(stdout);
        ++m_mismatches;
    }
    // The frame is accepted even after a mismatch, so the next step is checked from the replayed
    // state now in the ring and one difference does not stop the test.
    m_lastVerified = frame;
    m_rollingBack = false;
    return kRollbackOk;
}

int32_t SyncTestBackend::GetCurrentFrame() {
    const int32_t frame = m_sync.FrameCount() - (m_rollingBack ? 0 : 1);
    // Before the first step the subtraction gives -1, which is reported as 0.
    return frame < 0 ? 0 : frame;
}

// --- session ----------------------------------------------------------------------------
int32_t RollbackSession::StartSinglePlayer(SessionListener* listener, bool manualStart, bool usePrefs) {
    // Replacing the backend destroys the previous one, so a pointer obtained earlier from
    // Backend() must not be used afterwards.
    m_backend = std::make_unique<SinglePlayerBackend>(listener, manualStart, usePrefs);
    return kRollbackOk;
}

int32_t RollbackSession::StartSyncTest(SessionListener* listener, int32_t players, int32_t inputSize,
                                       bool manualStart, bool usePrefs) {
    m_backend = std::make_unique<SyncTestBackend>(listener, players, inputSize, manualStart, usePrefs);
    return kRollbackOk;
}
