// The process-wide rollback session state, the session listener, the frame
// driver that replaces the engine's frame step while a session exists, and
// the player objects it creates.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/net/rollback/rollback_session.h"
#include "engine/value/value.h"

class CLayer;

struct RollbackPrefs {
    int32_t size = 0;
    bool set = false;
    std::vector<uint8_t> data;
};

struct RollbackPlayerInfo {
    std::string name, avatarUrl, userId;
    int32_t avatarSprite = -1;
    bool guest = false;
};

constexpr int32_t kRollbackSessionSinglePlayer = 0;
constexpr int32_t kRollbackSessionSyncTest = 1;
constexpr int32_t kRollbackSessionMultiplayer = 2;
constexpr int32_t kRollbackSessionNone = 3;

struct RollbackGame {
    bool created = false;
    bool running = false;
    bool ending = false;
    bool connected = false;
    bool startEventSent = false;
    bool createPlayersPending = true;
    bool lateJoin = false;
    int32_t sessionType = kRollbackSessionNone;
    int32_t numPlayers = 0;
    int32_t localPlayerId = -1;
    int32_t frameDelay = -1;
    int32_t extraLatency = 0;
    int32_t seed = 0;
    int32_t playerObject = -1;
    std::string playerLayer;
    bool displayEvents = true;
    bool randomInput = true;
    bool manualStart = false;
    bool lateJoinAllowed = false;
    bool usePlayerPrefs = false;
    RollbackPrefs defaultPrefs;
    int64_t currentFrame = 0;
    int64_t eventId = 0;
    ZMObjectBase* eventParam = nullptr;  // a collector root while held
    std::unique_ptr<RollbackSession> session;
    std::map<int32_t, int32_t> playerInstances;
    std::map<int32_t, RollbackPlayerInfo> playerInfo;
    std::map<int32_t, RollbackPrefs> playerPrefs;
    std::string apiHost = "api.vantor.games";

    // Driver state.
    RandomState simRandom{};
    bool simRandomSet = false;
    int32_t managedLock = 0;
    const char* managedLockReason = "";
    bool driverInstalled = false;
};

// The engine's side of the session.
class RollbackListener : public SessionListener {
public:
    bool SaveGameState(std::vector<uint8_t>* state, std::vector<int32_t>* ids) override;
    bool LoadGameState(const std::vector<uint8_t>& state, const std::vector<int32_t>* ids) override;
    bool LogGameState(const char* fileName, const std::vector<uint8_t>& state) override;
    bool CompareGameStates(const std::vector<uint8_t>& base, const std::vector<uint8_t>& rollback) override;
    bool AdvanceFrame() override;
    bool OnEvent(const RollbackEvent& event) override;
};

// The state summary of the log.
void Rollback_PrintStateSummary(const std::vector<uint8_t>& state);
// Prints the differences of two states to the debug console.
void Rollback_CompareStates(const std::vector<uint8_t>& base, const std::vector<uint8_t>& rollback);
// Warns about references in persistent managed instances a state cannot keep.
void Rollback_CheckManagedInstances();

// Replaces the engine's normal frame step while a session exists: the host's
// frame stand-in (engine/host/frame_stand_in_provider.h) runs
// Rollback_FrameStep while Rollback_DriverInstalled.
void Rollback_InstallDriver();
bool Rollback_DriverInstalled();
void Rollback_FrameStep();
bool Rollback_RunFrame();
void Rollback_CreatePlayerObjects();
void Rollback_CreatePlayerObject(CLayer* layer, int32_t player);
// Tears the session down (the driver's reset).
void Rollback_Reset();

// Preferences in the single-value encoding.
RollbackPrefs Rollback_EncodePrefs(const RValue* value);
void Rollback_DecodePrefs(const RollbackPrefs& prefs, RValue* out);
// Replaces the event param struct.
void Rollback_SetEventParam(ZMObjectBase* param);

// Rollback_RegisterBuiltins (engine/code/function_table.h) registers the
// rollback builtins (the "Multiplayer.." category).
// Registers the rollback session's builtin variables (start-up, right after
// the game-wide ones).
void Rollback_RegisterVariables();
