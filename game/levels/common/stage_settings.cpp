// The stage units whose code the placement tables give: the generated table
// (stage_settings_table.inc) walked by one unit, registered under each unit's
// own code name.
#include "game/levels/common/stage_settings.h"

#include <array>
#include <cstring>
#include <span>
#include <utility>

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/levels/common/folder_names.h"
#include "game/levels/common/stage_families.h"

namespace {

// The variables the tables' settings may set (content/stage_settings.tsv
// lists them with their objects; their handles are this folder's listed
// names); tools/refactor/stage_settings.py adds the ones it moves into the
// tables.
const NameSlot* const kVariables[] = {
    // slots:
    &v_active,
    &v_anim,
    &v_arena_min,
    &v_artifactId,
    &v_autospawn,
    &v_bg,
    &v_blinkException,
    &v_blockAddon,
    &v_blockType,
    &v_bottom,
    &v_canActivate,
    &v_canDo,
    &v_car,
    &v_character,
    &v_corrX,
    &v_corrY,
    &v_creatorKill,
    &v_deko,
    &v_destination,
    &v_destroyable,
    &v_destroyableSet,
    &v_dialogEnd,
    &v_dialogFirst,
    &v_dialogSecond,
    &v_dir,
    &v_dontmove,
    &v_double,
    &v_drawfx,
    &v_drawTop,
    &v_elements,
    &v_enableWiggle,
    &v_failUnlock,
    &v_fallDistance,
    &v_firecd,
    &v_firecd_init,
    &v_guardians,
    &v_hAdd,
    &v_hands,
    &v_harvesterReq,
    &v_hasMenu,
    &v_haveCheck,
    &v_hidden,
    &v_hideMe,
    &v_holdup,
    &v_iamboss,
    &v_iBossAudio,
    &v_iChangeAmount,
    &v_iDebug,
    &v_iDestroy,
    &v_iDummy,
    &v_iEnd,
    &v_iEnemies,
    &v_ienemy,
    &v_iExchange,
    &v_iExp,
    &v_iExplode,
    &v_iFall,
    &v_iKarma,
    &v_iKeyReq,
    &v_img,
    &v_iMode,
    &v_increasePrice,
    &v_iObject,
    &v_iQuest,
    &v_iRarity,
    &v_iReactorReq,
    &v_iRefresh,
    &v_iRepeat,
    &v_iRespawn,
    &v_iReverse,
    &v_isExplosive,
    &v_iShield,
    &v_isRed,
    &v_iTail,
    &v_iTerminal,
    &v_iTimerInit,
    &v_iUnlock,
    &v_kbtype,
    &v_kbtype_set,
    &v_keyReq,
    &v_keytype,
    &v_keytype_set,
    &v_ladderkill,
    &v_lid,
    &v_lid1,
    &v_lid2,
    &v_lid3,
    &v_lid4,
    &v_light,
    &v_lockid,
    &v_lockUnlid,
    &v_lvlReq,
    &v_lvlup,
    &v_maxItems,
    &v_mDir,
    &v_mo_dist_max,
    &v_mo_dist_set,
    &v_move,
    &v_move_path,
    &v_moveDir,
    &v_moveDist,
    &v_moveIt,
    &v_moveSide,
    &v_myId,
    &v_myid,
    &v_myStrength,
    &v_needPower,
    &v_noCam,
    &v_noteText,
    &v_num,
    &v_object,
    &v_onOff,
    &v_platform,
    &v_playerpass,
    &v_playerpassLeft,
    &v_price,
    &v_questId,
    &v_rai,
    &v_ramod,
    &v_reverse,
    &v_rewardFromDialog,
    &v_sBig,
    &v_scanOb,
    &v_screenoff,
    &v_showHold,
    &v_showMsg,
    &v_snow,
    &v_sound_new,
    &v_sound_req,
    &v_spawn,
    &v_spawntype,
    &v_super,
    &v_takeDamage,
    &v_tarx,
    &v_tary,
    &v_tid,
    &v_tier,
    &v_tnd,
    &v_trapUnlock,
    &v_trapy,
    &v_trigid,
    &v_turn,
    &v_type,
    &v_unlockid,
    &v_unlockid2,
    &v_unlockid_disable,
    &v_unlockmin,
    &v_unlockText,
    &v_unlockup,
    &v_wait,
    &v_water,
    &v_xCutL,
    &v_xCutR,
    &v_xdis,
    &v_xmax,
    &v_ydis,
    &v_ymin,
    // end of slots
    nullptr,
};

#include "game/levels/common/stage_settings_table.inc"

// The rooms of a filter step.
std::span<const int32_t> FilterRooms(const StageSettingStep& step) {
    // For a filter step, value is an offset into the shared room list and not a value to set:
    // value 10 with count 2 gives entries 10 and 11. The table has to keep value + count within
    // that list, as nothing is checked here.
    return std::span<const int32_t>(kStageFilterRooms + step.value, size_t(step.count));
}

// The code of a unit of the table: its frame and statements.
RValue RunCode(const StageSettingUnit& unit, ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    // Opened before the steps run and kept until they end, because they report their lines and
    // call their scripts through this frame.
    ScriptFrame frame(unit.name, self, other, argc, args);
    StageSettings_Run(frame, self, unit);
    return frame.ret();
}

// The code of the I-th unit.
template <size_t I>
RValue Unit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    // The signature has no room for a row number, so the row is fixed as a template argument and
    // each row gets a function of its own.
    return RunCode(kStageSettingUnits[I], self, other, argc, args);
}

// The codes of the units, in the table's order.
template <size_t... I>
constexpr std::array<CompiledScriptFunction, sizeof...(I)> Codes(std::index_sequence<I...>) {
    // The pack expands in ascending order, so element i runs row i: three units give Unit<0>,
    // Unit<1>, Unit<2>.
    return {&Unit<I>...};
}
// The array's size follows the table's count, so a row added to the table gets its function
// without a change here. Being constexpr, it is complete before the registration below runs.
constexpr auto kCodes = Codes(std::make_index_sequence<kStageSettingUnitCount>());

struct Registration {
    Registration() {
        for (size_t i = 0; i < kCodes.size(); ++i) {
            // Row and function are paired by the same index alone; if the two arrays differed in
            // order, a unit would be registered with another unit's steps.
            const StageSettingUnit& unit = kStageSettingUnits[i];
            GameInstanceCode(unit.room, unit.number, unit.preCreate, kCodes[i]);
        }
    }
};
// Creating this object registers the whole table during static initialization, with no call from
// elsewhere. It stands below the tables because objects of one source file are initialized in the
// order they are written.
const Registration g_registration;

}  // namespace

// A unit owns no steps itself but a range of the shared step array: first 12 and count 3 run steps
// 12, 13 and 14 in that order, and count 0 runs none.
void StageSettings_Run(ScriptFrame& frame, ZMObjectBase* self, const StageSettingUnit& unit) {
    int32_t line = 0;
    for (int32_t i = unit.first; i < unit.first + unit.count; ++i) {
        const StageSettingStep& step = kStageSettingSteps[i];
        if (step.line != line) frame.line(line = step.line);
        switch (step.what) {
            // Set and Text steps need a non-null variable, since it is dereferenced here; the
            // filter steps below never read it.
            case StageStep::Set: Var(self, *step.variable) = step.value; break;
            case StageStep::Text: Var(self, *step.variable) = frame.call(fn_scr_text, step.value); break;
            // A filter does not leave the loop: after it has called instance_destroy, the unit's
            // remaining steps still run on self.
            case StageStep::From: StageCode_EntryFilterOf(frame, FilterRooms(step)); break;
            case StageStep::NotFrom: StageCode_ReverseEntryFilterOf(frame, FilterRooms(step)); break;
            case StageStep::HardMode: StageCode_HardModeFilter(frame, step.value); break;
        }
    }
}

// Compares whole names with case, so "myid" and "myId" find different slots. A name outside
// kVariables gives null, which the caller has to test before use.
const NameSlot* StageSettings_Variable(const char* name) {
    for (const NameSlot* slot : kVariables)
        if (slot != nullptr && std::strcmp(slot->name, name) == 0) return slot;
    return nullptr;
}

size_t StageSettings_UnitCount() { return kStageSettingUnitCount; }

// Returns the table's own row, not a copy; i is not checked and must be below
// StageSettings_UnitCount().
const StageSettingUnit& StageSettings_Unit(size_t i) { return kStageSettingUnits[i]; }
