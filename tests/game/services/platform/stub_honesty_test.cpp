// The shipped platform library as it is: the whole start-up, a controller,
// ten seconds of its alarms and the platform screens ask the store only
// whether it started; on a console or the Epic path nothing is asked at all.
// And the library exports exactly the functions of the extension table.
#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/code/dll.h"
#include "engine/code/extension_bind.h"
#include "engine/code/function_table.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/value/convert.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"
#include "tests/game/services/platform/platform_double.h"

namespace {

// Held outside the fixture so that its lifetime is explicit: it is made once the game runs and
// dropped before the game is torn down.
std::optional<PlatformDouble> g_stubHonestyDouble;

// The game started, then restarted with the double bound, so that its whole
// start-up runs again through the double.
class StubHonestyTest : public RunningGameTest {
protected:
    // The order matters: the base starts the game, the double is bound, and only then is the game
    // restarted. Without the restart the first start-up would have gone unrecorded.
    void SetUp() override {
        RunningGameTest::SetUp();
        if (HasFatalFailure()) return;
        g_stubHonestyDouble.emplace(PlatformDouble::Mode::Stub);
        ASSERT_TRUE(g_stubHonestyDouble->Bound());
        CallBuiltin("game_restart");
        // The restart is carried out by the next frame, so one is run before the room is checked.
        Run(1);
        ASSERT_EQ(Run_CurrentRoomIndex(), rm::rm_init);
    }
    // The reverse of SetUp: the double goes first, while the game it is bound to still exists.
    void TearDown() override {
        g_stubHonestyDouble.reset();
        RunningGameTest::TearDown();
    }
    static PlatformDouble& Calls() { return *g_stubHonestyDouble; }
    static void EnterRoom(int32_t room) {
        // This only requests the room; the frame that follows makes the change.
        Run_SetNewRoom(room);
        Run(1);
        EXPECT_EQ(Run_CurrentRoomIndex(), room);
    }
    // Must be declared before m_scope, which is built from it. Members are destroyed in reverse
    // order, so the scope also ends before its clock.
    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(StubHonestyTest, TheStartUpAndTheScreensAskOnlyWhetherTheStoreStarted) {
    EXPECT_EQ(Calls().Functions(), (std::vector<std::string>{"steam_init", "steam_initialised"}));
    EXPECT_EQ(GlobalValue("steam").real(), 0);
    EXPECT_STREQ(GlobalValue("steam_username").text(), "");
    EnterRoom(rm::rm_stats);  // a controller retries once
    // One call from the start-up and one from the controller of this room.
    EXPECT_EQ(Calls().Count("steam_init"), 2u);
    EXPECT_EQ(Calls().Count("steam_initialised"), 2u);
    Run(600);
    SetInstanceValue(FirstInstance(obj::o_control), "savenow", 1);  // a game save
    Run(2);
    for (int32_t screen : {rm::rm_leaderboards, rm::rm_achievements, rm::rm_menu}) {
        EnterRoom(screen);
        Run(70);
    }
    for (const std::string& f : Calls().Functions())
        EXPECT_TRUE(f == "steam_init" || f == "steam_initialised") << f;
    // One at start-up, one in rm_stats and one in each of the three rooms of the loop: 1 + 1 + 3 =
    // 5.
    EXPECT_EQ(Calls().Count("steam_init"), 5u) << "once at start-up and once per controller";
    EXPECT_EQ(GlobalValue("steam").real(), 0);

    // Each flag is tested alone and set back to 0 at the end of its pass, so the second pass
    // cannot succeed because of the first flag. The direct scrSteamInit call shows that the script
    // itself holds back, not just the controller.
    for (const char* flag : {"console", "epicStore"}) {
        SCOPED_TRACE(flag);
        SetGlobal(flag, 1);
        Calls().ClearCalls();
        EnterRoom(rm::rm_stats);
        Run(130);
        CallScript("scrSteamInit");
        EXPECT_TRUE(Calls().Calls().empty());
        SetGlobal(flag, 0);
    }
}

// The names of the functions a shared library exports.
std::set<std::string> StubHonestyExports(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    // Any early return gives an empty set, as does a file that could not be opened. The caller
    // checks for emptiness, so this shows up as a failure.
    if (file.size() < sizeof(Elf64_Ehdr)) return names;
    Elf64_Ehdr header;
    std::memcpy(&header, file.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return names;
    // Reads section header i from the file's section table. A header that would reach past the end
    // of the file stays zeroed, and type 0 (SHT_NULL) makes the loop below skip it.
    auto section = [&](size_t i) {
        Elf64_Shdr s{};
        const size_t at = header.e_shoff + i * sizeof(Elf64_Shdr);
        if (at + sizeof s <= file.size()) std::memcpy(&s, file.data() + at, sizeof s);
        return s;
    };
    for (size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr symbols = section(i);
        // The dynamic symbol table is the one the loader uses, and it is still there in a stripped
        // library. The entry size must match because the loop steps by sizeof(Elf64_Sym).
        if (symbols.sh_type != SHT_DYNSYM || symbols.sh_entsize != sizeof(Elf64_Sym)) continue;
        // For a symbol table, sh_link is the index of the section that holds its names.
        const Elf64_Shdr strings = section(symbols.sh_link);
        for (size_t k = 0; k < symbols.sh_size / sizeof(Elf64_Sym); ++k) {
            Elf64_Sym sym;
            const size_t at = symbols.sh_offset + k * sizeof sym;
            // Entries lie one after another, so once one runs past the end, the later ones do too.
            if (at + sizeof sym > file.size()) break;
            std::memcpy(&sym, file.data() + at, sizeof sym);
            // An undefined symbol is one the library imports, so it is no export; data objects are
            // left out as well.
            if (ELF64_ST_TYPE(sym.st_info) != STT_FUNC || sym.st_shndx == SHN_UNDEF) continue;
            // Weak and local functions do not count as exports here.
            if (ELF64_ST_BIND(sym.st_info) != STB_GLOBAL) continue;
            if (strings.sh_offset + sym.st_name >= file.size()) continue;
            // st_name is a byte offset into the string section, so the name starts at sh_offset +
            // st_name.
            names.insert(file.data() + strings.sh_offset + sym.st_name);
        }
    }
    return names;
}

TEST_F(StubHonestyTest, TheLibraryExportsOneFunctionPerRowOfTheExtensionTable) {
    std::set<std::string> rows;
    // Extension_HighestId is itself a valid id, hence <=.
    for (int32_t id = 0; id <= Extension_HighestId(); ++id) {
        const DLL_RFunction* f = DLL_GetFunction(Extension_LibraryIndexOf(id));
        ASSERT_NE(f, nullptr) << id;
        rows.insert(f->externalName);
    }
    // Row 0 supplies the path of the library file to read.
    const DLL_RFunction* any = DLL_GetFunction(Extension_LibraryIndexOf(0));
    ASSERT_NE(any, nullptr);
    const std::set<std::string> exports = StubHonestyExports(any->libraryPath);
    EXPECT_FALSE(exports.empty()) << any->libraryPath;
    // Comparing the sets catches both directions: a row without an export and an export without a
    // row.
    EXPECT_EQ(exports, rows);
    EXPECT_EQ(rows.count("steam_download_scores_around_user"), 1u);
}

// An extension function called by name with number or text arguments.
double StubHonestyCall(const char* function, std::vector<CValue> args) {
    const int32_t index = Function_IndexOf(function);
    // Extension functions are numbered from this base upwards, and the id passed below is the
    // distance from it. An EXPECT is used because ASSERT returns without a value, which a function
    // returning double cannot do.
    EXPECT_GE(index, FUNCTION_INDEX_EXTENSION_BASE) << function;
    std::vector<RValue> raw(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        // The slot is given a defined state before the copy. These copies belong to this function
        // and are freed at its end.
        RValue_InitUndefined(&raw[i]);
        RValue_Copy(&raw[i], args[i].raw());
    }
    RValue result;
    RValue_InitUndefined(&result);
    EXPECT_TRUE(Extension_CallById(nullptr, nullptr, index - FUNCTION_INDEX_EXTENSION_BASE, int(raw.size()),
                                   raw.data(), &result));
    // The number is taken out before the result is freed.
    const double answer = RValue_ToReal(&result);
    RValue_FreeIfNeeded(&result);
    for (RValue& r : raw) RValue_FreeIfNeeded(&r);
    return answer;
}

TEST_F(StubHonestyTest, TheShippedLibraryNeverReportsSuccessNorKeepsWhatItIsGiven) {
    EnterRoom(rm::rm_stats);
    SetGlobal("steam", 1);  // the callers ask even though the store did not start
    CallScript("scr_achievements", {4, 100});
    CallScript("scrAchievementsSend");
    EXPECT_EQ(StubHonestyCall("steam_get_stat_int", {"stat_ach4"}), 0);
    EXPECT_EQ(StubHonestyCall("steam_set_stat_int", {"stat_ach4", 100}), 0);
    // The write of 100 reported 0, and reading again still gives 0, so the library stored nothing.
    EXPECT_EQ(StubHonestyCall("steam_get_stat_int", {"stat_ach4"}), 0);
    // A refused download answers -1, unlike the statistic calls, which answer 0.
    EXPECT_EQ(StubHonestyCall("steam_download_scores_around_user", {"lb_normal", -4, 10}), -1);
    EXPECT_EQ(StubHonestyCall("steam_stats_ready", {}), 0);
    // The store side reads as 0 here, so the compare must not pull the local 100 down.
    CallScript("scrAchievementCompare");
    const CValue table = GlobalValue("achievements");
    const CValue progress = table[4];
    EXPECT_EQ(progress.real(), 100) << "the table keeps its own value";
    SetGlobal("steam", 0);
}

}  // namespace
