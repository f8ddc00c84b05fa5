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
#include "game/levels/common/stage_families.h"
#include "game/script_names.h"

namespace {

// The variables the tables' settings may set (content/stage_settings.tsv
// lists them with their objects); tools/refactor/stage_settings.py adds the
// ones it moves into the tables.
// variables:
GameVariable v_active("active");
GameVariable v_anim("anim");
GameVariable v_arena_min("arena_min");
GameVariable v_artifactId("artifactId");
GameVariable v_autospawn("autospawn");
GameVariable v_bg("bg");
GameVariable v_blinkException("blinkException");
GameVariable v_blockAddon("blockAddon");
GameVariable v_blockType("blockType");
GameVariable v_bottom("bottom");
GameVariable v_canActivate("canActivate");
GameVariable v_canDo("canDo");
GameVariable v_car("car");
GameVariable v_character("character");
GameVariable v_corrX("corrX");
GameVariable v_corrY("corrY");
GameVariable v_creatorKill("creatorKill");
GameVariable v_deko("deko");
GameVariable v_destination("destination");
GameVariable v_destroyable("destroyable");
GameVariable v_destroyableSet("destroyableSet");
GameVariable v_dialogEnd("dialogEnd");
GameVariable v_dialogFirst("dialogFirst");
GameVariable v_dialogSecond("dialogSecond");
GameVariable v_dir("dir");
GameVariable v_dontmove("dontmove");
GameVariable v_double("double");
GameVariable v_drawfx("drawfx");
GameVariable v_drawTop("drawTop");
GameVariable v_elements("elements");
GameVariable v_enableWiggle("enableWiggle");
GameVariable v_failUnlock("failUnlock");
GameVariable v_fallDistance("fallDistance");
GameVariable v_firecd("firecd");
GameVariable v_firecd_init("firecd_init");
GameVariable v_guardians("guardians");
GameVariable v_hAdd("hAdd");
GameVariable v_hands("hands");
GameVariable v_harvesterReq("harvesterReq");
GameVariable v_hasMenu("hasMenu");
GameVariable v_haveCheck("haveCheck");
GameVariable v_hidden("hidden");
GameVariable v_hideMe("hideMe");
GameVariable v_holdup("holdup");
GameVariable v_iamboss("iamboss");
GameVariable v_iBossAudio("iBossAudio");
GameVariable v_iChangeAmount("iChangeAmount");
GameVariable v_iDebug("iDebug");
GameVariable v_iDestroy("iDestroy");
GameVariable v_iDummy("iDummy");
GameVariable v_iEnd("iEnd");
GameVariable v_iEnemies("iEnemies");
GameVariable v_ienemy("ienemy");
GameVariable v_iExchange("iExchange");
GameVariable v_iExp("iExp");
GameVariable v_iExplode("iExplode");
GameVariable v_iFall("iFall");
GameVariable v_iKarma("iKarma");
GameVariable v_iKeyReq("iKeyReq");
GameVariable v_img("img");
GameVariable v_iMode("iMode");
GameVariable v_increasePrice("increasePrice");
GameVariable v_iObject("iObject");
GameVariable v_iQuest("iQuest");
GameVariable v_iRarity("iRarity");
GameVariable v_iReactorReq("iReactorReq");
GameVariable v_iRefresh("iRefresh");
GameVariable v_iRepeat("iRepeat");
GameVariable v_iRespawn("iRespawn");
GameVariable v_iReverse("iReverse");
GameVariable v_isExplosive("isExplosive");
GameVariable v_iShield("iShield");
GameVariable v_isRed("isRed");
GameVariable v_iTail("iTail");
GameVariable v_iTerminal("iTerminal");
GameVariable v_iTimerInit("iTimerInit");
GameVariable v_iUnlock("iUnlock");
GameVariable v_kbtype("kbtype");
GameVariable v_kbtype_set("kbtype_set");
GameVariable v_keyReq("keyReq");
GameVariable v_keytype("keytype");
GameVariable v_keytype_set("keytype_set");
GameVariable v_ladderkill("ladderkill");
GameVariable v_lid("lid");
GameVariable v_lid1("lid1");
GameVariable v_lid2("lid2");
GameVariable v_lid3("lid3");
GameVariable v_lid4("lid4");
GameVariable v_light("light");
GameVariable v_lockid("lockid");
GameVariable v_lockUnlid("lockUnlid");
GameVariable v_lvlReq("lvlReq");
GameVariable v_lvlup("lvlup");
GameVariable v_maxItems("maxItems");
GameVariable v_mDir("mDir");
GameVariable v_mo_dist_max("mo_dist_max");
GameVariable v_mo_dist_set("mo_dist_set");
GameVariable v_move("move");
GameVariable v_move_path("move_path");
GameVariable v_moveDir("moveDir");
GameVariable v_moveDist("moveDist");
GameVariable v_moveIt("moveIt");
GameVariable v_moveSide("moveSide");
GameVariable v_myId("myId");
GameVariable v_myid("myid");
GameVariable v_myStrength("myStrength");
GameVariable v_needPower("needPower");
GameVariable v_noCam("noCam");
GameVariable v_noteText("noteText");
GameVariable v_num("num");
GameVariable v_object("object");
GameVariable v_onOff("onOff");
GameVariable v_platform("platform");
GameVariable v_playerpass("playerpass");
GameVariable v_playerpassLeft("playerpassLeft");
GameVariable v_price("price");
GameVariable v_questId("questId");
GameVariable v_rai("rai");
GameVariable v_ramod("ramod");
GameVariable v_reverse("reverse");
GameVariable v_rewardFromDialog("rewardFromDialog");
GameVariable v_sBig("sBig");
GameVariable v_scanOb("scanOb");
GameVariable v_screenoff("screenoff");
GameVariable v_showHold("showHold");
GameVariable v_showMsg("showMsg");
GameVariable v_snow("snow");
GameVariable v_sound_new("sound_new");
GameVariable v_sound_req("sound_req");
GameVariable v_spawn("spawn");
GameVariable v_spawntype("spawntype");
GameVariable v_super("super");
GameVariable v_takeDamage("takeDamage");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_tid("tid");
GameVariable v_tier("tier");
GameVariable v_tnd("tnd");
GameVariable v_trapUnlock("trapUnlock");
GameVariable v_trapy("trapy");
GameVariable v_trigid("trigid");
GameVariable v_turn("turn");
GameVariable v_type("type");
GameVariable v_unlockid("unlockid");
GameVariable v_unlockid2("unlockid2");
GameVariable v_unlockid_disable("unlockid_disable");
GameVariable v_unlockmin("unlockmin");
GameVariable v_unlockText("unlockText");
GameVariable v_unlockup("unlockup");
GameVariable v_wait("wait");
GameVariable v_water("water");
GameVariable v_xCutL("xCutL");
GameVariable v_xCutR("xCutR");
GameVariable v_xdis("xdis");
GameVariable v_xmax("xmax");
GameVariable v_ydis("ydis");
GameVariable v_ymin("ymin");
// end of variables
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
    return std::span<const int32_t>(kStageFilterRooms + step.value, size_t(step.count));
}

// The code of a unit of the table: its frame and statements.
RValue RunCode(const StageSettingUnit& unit, ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(unit.name, self, other, argc, args);
    StageSettings_Run(frame, self, unit);
    return frame.ret();
}

// The code of the I-th unit.
template <size_t I>
RValue Unit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    return RunCode(kStageSettingUnits[I], self, other, argc, args);
}

// The codes of the units, in the table's order.
template <size_t... I>
constexpr std::array<CompiledScriptFunction, sizeof...(I)> Codes(std::index_sequence<I...>) {
    return {&Unit<I>...};
}
constexpr auto kCodes = Codes(std::make_index_sequence<kStageSettingUnitCount>());

struct Registration {
    Registration() {
        for (size_t i = 0; i < kCodes.size(); ++i) {
            const StageSettingUnit& unit = kStageSettingUnits[i];
            GameInstanceCode(unit.room, unit.number, unit.preCreate, kCodes[i]);
        }
    }
};
const Registration g_registration;

}  // namespace

void StageSettings_Run(ScriptFrame& frame, ZMObjectBase* self, const StageSettingUnit& unit) {
    int32_t line = 0;
    for (int32_t i = unit.first; i < unit.first + unit.count; ++i) {
        const StageSettingStep& step = kStageSettingSteps[i];
        if (step.line != line) frame.line(line = step.line);
        switch (step.what) {
            case StageStep::Set: Var(self, *step.variable) = step.value; break;
            case StageStep::Text: Var(self, *step.variable) = frame.call(fn_scr_text, step.value); break;
            case StageStep::From: StageCode_EntryFilterOf(frame, FilterRooms(step)); break;
            case StageStep::NotFrom: StageCode_ReverseEntryFilterOf(frame, FilterRooms(step)); break;
            case StageStep::HardMode: StageCode_HardModeFilter(frame, step.value); break;
        }
    }
}

const NameSlot* StageSettings_Variable(const char* name) {
    for (const NameSlot* slot : kVariables)
        if (slot != nullptr && std::strcmp(slot->name, name) == 0) return slot;
    return nullptr;
}

size_t StageSettings_UnitCount() { return kStageSettingUnitCount; }

const StageSettingUnit& StageSettings_Unit(size_t i) { return kStageSettingUnits[i]; }
