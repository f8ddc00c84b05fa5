// The stage units the tables give do what their rows say: every unit runs
// under its row's code name on a fresh instance and leaves each setting's
// variable at the row's value (a room, object or sound by its index), its
// note's text at scr_text of the number, and a filter keeps the instance
// exactly for the rooms it names; the game registers exactly those units and
// has a slot for every variable the tables may set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/code/code.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/room.h"
#include "game/levels/common/stage_settings.h"
#include "tests/game/utility_fixture.h"
#include "tools/content/stage_settings.h"
#include "tools/content/stage_table.h"
#include "tests/support/content_folder.h"

namespace {

class StageSettingsCodeTest : public UtilityTest {
protected:
    // Runs the code named `name` (a placed instance's creation or pre-create code) on a fresh arrival at
    // (x, y); the instance, or null when the code removed it.
    ZMObjectBase* RunNamed(const std::string& name, int32_t x, int32_t y) {
        if (m_codes.empty()) {
            for (int32_t r = 0; r < Room_Count(); ++r) {
                const CRoom* room = Room_Get(r);
                int32_t count = 0;
                const RoomPlacedInstance* placed = room != nullptr ? room->PlacedInstances(&count) : nullptr;
                for (int32_t i = 0; i < count; ++i)
                    for (int32_t index : {placed[i].creationCode, placed[i].preCreateCode})
                        if (CCode* code = index >= 0 ? Code_GetByIndex(index) : nullptr; code != nullptr && code->m_name != nullptr)
                            m_codes[code->m_name] = code;
            }
        }
        const auto code = m_codes.find(name);
        EXPECT_NE(code, m_codes.end()) << name;
        if (code == m_codes.end()) return nullptr;
        ZMObjectBase* instance =
            Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, obj::o_player_creator}).toInt());
        CValue result;
        EXPECT_TRUE(Code_Execute(instance, instance, code->second, result.raw()));
        if (!Instance_IsLive(static_cast<CInstance*>(instance))) return nullptr;
        return instance;
    }
    static void Remove(ZMObjectBase* instance) { CallBuiltin("instance_destroy", {Get(instance, "id")}); }

    std::map<std::string, CCode*> m_codes;
};

TEST_F(StageSettingsCodeTest, EveryGeneratedUnitDoesWhatItsRowSays) {
    std::vector<std::string> problems;
    const std::string folder = Tests_ContentFolder();
    const auto tables = content::Stage_ReadTables(folder, &problems);
    const content::StageSettingKinds kinds = content::Stage_ReadSettingKinds(folder, &problems);
    ASSERT_TRUE(problems.empty()) << problems[0];
    SetGlobal("playIntro", 0);
    SetGlobal("hardmode", 0);
    const int32_t elsewhere = Room_FindByName("rm_menu");
    int32_t units = 0;
    for (const auto& [index, table] : tables) {
        for (const content::StageRow& row : table.rows) {
            if (!content::Stage_GeneratesCode(row)) continue;
            ++units;
            const std::string name = "tsk_RoomCC_" + table.roomName + "_" + std::to_string(row.number) +
                                     (row.preCreate == content::StagePreCreate::Only ? "_PreCreate" : "_Create");
            const std::string at = table.file + ":" + std::to_string(row.line) + ": ";
            // Kept for the rooms its filters name (and every other, with no from=), or removed.
            bool filtered = false;
            for (const content::StageStatement& s : row.statements) {
                if (s.kind != content::StageStatementKind::From && s.kind != content::StageStatementKind::NotFrom) continue;
                filtered = true;
                SetGlobal("stage_prev", Room_FindByName(s.rooms[0].c_str()));
                ZMObjectBase* named = RunNamed(name, row.x, row.y);
                EXPECT_EQ(named != nullptr, s.kind == content::StageStatementKind::From) << at << name << " from " << s.rooms[0];
                if (named != nullptr) Remove(named);
                SetGlobal("stage_prev", elsewhere);
                ZMObjectBase* other = RunNamed(name, row.x, row.y);
                EXPECT_EQ(other != nullptr, s.kind == content::StageStatementKind::NotFrom) << at << name << " from elsewhere";
                if (other != nullptr) Remove(other);
            }
            if (filtered) continue;
            ZMObjectBase* instance = RunNamed(name, row.x, row.y);
            const bool hard = std::any_of(row.statements.begin(), row.statements.end(), [](const content::StageStatement& s) {
                return s.kind == content::StageStatementKind::HardMode;
            });
            if (instance == nullptr && hard) continue;  // not in normal mode
            ASSERT_NE(instance, nullptr) << at << name;
            for (const content::StageStatement& s : row.statements) {
                if (s.kind != content::StageStatementKind::Set) continue;
                const auto kind = kinds.find(s.variable);
                const std::string what = kind == kinds.end() ? "number" : kind->second.kind;
                CValue want;
                if (what == "text") want = Call(instance, "scr_text", {std::stoi(s.value)});
                else if (what == "room") want = Room_FindByName(s.value.c_str());
                else if (what == "object") want = Object_Find(s.value.c_str());
                else if (what == "sound") want = CallBuiltin("asset_get_index", {CValue(s.value.c_str())});
                else want = std::stoi(s.value);
                EXPECT_EQ(InstanceValue(instance, s.variable.c_str()), want) << at << name << " " << s.variable;
            }
            Remove(instance);
        }
        Run(1);  // the removed instances go
    }
    EXPECT_GT(units, 1000);
    EXPECT_EQ(size_t(units), StageSettings_UnitCount()) << "the generated table is not the tables' (run --rooms)";
    // Every variable the tables may set has its slot, before a row sets it.
    for (const auto& [variable, kind] : kinds) EXPECT_NE(StageSettings_Variable(variable.c_str()), nullptr) << variable;
}

}  // namespace
