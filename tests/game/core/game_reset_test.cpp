// The kept game's reset between tests: what a test leaves is put back, and what
// the reset cannot put back fails the next test.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/process_services.h"
#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"
#include "tests/game/game_reset.h"

extern char** environ;

namespace {

class GameResetTest : public RunningGameTest {};

// Runs this test program with `filter` (disabled tests included, in the
// written order, outside any shard) and returns its output.
std::string RunThisProgram(const std::string& filter) {
    std::string output;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return output;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string program = Runner_GetProgramPath();
    const std::string filterArg = "--gtest_filter=" + filter;
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(filterArg.c_str()),
                               const_cast<char*>("--gtest_also_run_disabled_tests"),
                               const_cast<char*>("--gtest_shuffle=0"), nullptr};
    // The shard of the calling run would leave the child only part of the filter.
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "GTEST_", 6) != 0 && std::strncmp(*e, "VANTOR_GAME_FRESH_START=", 24) != 0)
            env.push_back(*e);
    env.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned == 0) {
        char buffer[4096];
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, size_t(n));
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(pipeFds[0]);
    return output;
}

TEST_F(GameResetTest, TheResetPutsBackWhatATestChangedAndStartsTheFirstRoomAgain) {
    const std::string fresh = GameReset_Fingerprint();
    Enter(rm::rm_stage_test);
    Run(5);
    SetGlobal("reset_test_value", 7);
    SetGlobal("hardmode", 1);
    CallBuiltin("ds_map_create");
    CallBuiltin("buffer_create", {16, 1, 1});
    CallBuiltin("random_set_seed", {12345});
    CallBuiltin("instance_create_depth", {10, 10, 0, obj::o_enemy_v1});
    ASSERT_NE(GameReset_Fingerprint(), fresh);

    GameReset_EndGame();
    GameReset_StartFirstRoom();
    EXPECT_EQ(GameReset_Difference(fresh, GameReset_Fingerprint()), "");
}

// Leaves an audio emitter, which the reset does not free: the next test fails.
TEST_F(GameResetTest, DISABLED_LeavesAnEmitterBehind) { CallBuiltin("audio_emitter_create"); }
TEST_F(GameResetTest, DISABLED_FollowsTheOneThatLeftAnEmitter) {}

TEST_F(GameResetTest, ATestThatFindsStateAnEarlierOneLeftFailsNamingIt) {
    const std::string output = RunThisProgram(
        "GameResetTest.DISABLED_LeavesAnEmitterBehind:GameResetTest.DISABLED_FollowsTheOneThatLeftAnEmitter");
    EXPECT_NE(output.find("[       OK ] GameResetTest.DISABLED_LeavesAnEmitterBehind"), std::string::npos) << output;
    EXPECT_NE(output.find("[  FAILED  ] GameResetTest.DISABLED_FollowsTheOneThatLeftAnEmitter"), std::string::npos)
        << output;
    EXPECT_NE(output.find("- audio emitters: 0\n+ audio emitters: 1"), std::string::npos) << output;
}

}  // namespace
