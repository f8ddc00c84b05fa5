// scr_sfx(code): plays the sound effect of a sound code, flat or positioned at
// the caller, at the effect volume, lower under water; silent while loading,
// paused or with the effect volume at 0. Positional effects play only while
// the caller is within 48 px of the view.
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "engine/code/script_api.h"
#include "engine/value/value.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// --- the code table ------------------------------------------------------------------

enum SfxFlag : uint8_t {
    kPositional = 1,        // played at the caller
    kOverlaps = 2,          // starts even while the sound plays
    // Consulted only for flat sounds; the positional branch of ScrSfx does not look at it.
    kRestarts = 4,          // a playing voice is stopped and started again
    kPositionalIfNew = 8,   // positional only with the newer sounds
    kStopAll = 16,          // stops every voice first
    kNewerSound = 32,       // replaced by its newer sound with the newer sounds
    kFarReference = 64,     // reference distance 128 farther
};

// Selects how PitchOffset finds the amount added to the normal pitch of 1: List takes an entry of
// the row's offsets, Range a value between two bounds, Voice depends on the character and Pickup
// on the pickup_sound global.
enum class SfxPitch : uint8_t { List, Range, Voice, Pickup };

// A fixed-capacity list that can be built at compile time. Only the first count items are valid.
// An item may be repeated to weight the draw: code 31 lists snd_156 twice among three, so it is
// picked two times in three.
struct SfxList {
    uint8_t count = 0;
    std::array<double, 9> items{};
};

// One table row. C builds the List rows and R the Range rows; codes 142 and 147 are written out in
// full because neither helper sets Voice or Pickup, and for those two the offsets are not read.
struct SfxCode {
    int16_t code = -1;
    uint8_t flags = 0;
    SfxList sounds;
    SfxPitch pitch = SfxPitch::List;
    SfxList offsets;  // a list to choose from; Range: low and high
};

// A tenth item in a kCodes row would index past the array, which stops the compile because the
// table is a constant expression.
constexpr SfxList L(std::initializer_list<double> items) {
    SfxList list;
    for (double item : items) list.items[list.count++] = item;
    return list;
}

// The default offset list holds the single value 0, so a row without offsets plays at its normal
// pitch and takes no random draw for it.
constexpr SfxCode C(int code, std::initializer_list<double> sounds, uint8_t flags = 0,
                    std::initializer_list<double> offsets = {0}) {
    return SfxCode{int16_t(code), flags, L(sounds), SfxPitch::List, L(offsets)};
}
// The order of low and high matters, since PitchOffset reads them by position: items[0] is the
// lower bound and items[1] the upper.
constexpr SfxCode R(int code, double sound, uint8_t flags, double low, double high) {
    return SfxCode{int16_t(code), flags, L({sound}), SfxPitch::Range, L({low, high})};
}

constexpr uint8_t P = kPositional;
constexpr uint8_t O = kOverlaps;
constexpr uint8_t X = kRestarts;

// Codes without a row play the default: sound 96, flat, pitch 1.
constexpr SfxCode kCodes[] = {
    C(0, {snd::snd_96}, kStopAll),
    C(1, {snd::snd_96}),
    C(2, {snd::snd_67}),
    C(3, {snd::snd_57, snd::snd_58}),
    C(4, {snd::snd_53}),
    C(5, {snd::snd_65}, P),
    C(6, {snd::snd_64}, 0, {0.2}),
    C(7, {snd::snd_118}, P, {0.2}),
    C(8, {snd::shield_absorb}, O, {0.4, 0.43, 0.45, 0.48, 0.5}),
    C(9, {snd::snd_48}, X, {0.25, 0.5}),
    C(10, {snd::snd_49}),
    C(11, {snd::snd_46}, 0, {-0.1, -0.05, 0, 0.1, 0.05}),
    C(12, {snd::snd_97}),
    C(13, {snd::snd_58}, kNewerSound, {-0.1, 0}),
    C(14, {snd::snd_123, snd::snd_122}, P, {-0.15, -0.1, -0.05, 0}),
    C(15, {snd::snd_66}, kNewerSound),
    C(16, {snd::snd_55}),
    C(17, {snd::snd_56}),
    C(18, {snd::snd_124}, P),
    C(19, {snd::snd_98}),
    C(20, {snd::snd_99}),
    C(21, {snd::snd_52}),
    C(22, {snd::snd_62}),
    C(23, {snd::snd_60}, kNewerSound),
    C(24, {snd::snd_127}, P | O),
    C(25, {snd::snd_126}, P | O),
    C(26, {snd::snd_180}, kPositionalIfNew),
    C(27, {snd::snd_61}),
    C(28, {snd::snd_69}, kNewerSound, {0.3}),
    C(29, {snd::snd_59}),
    C(30, {snd::snd_100}),
    C(31, {snd::snd_157, snd::snd_156, snd::snd_156}, P, {-0.3, -0.25, -0.2, -0.15, -0.1}),
    C(32, {snd::rain}),
    C(33, {snd::rain_start}),
    C(35, {snd::snd_190}),
    C(36, {snd::snd_181}),
    C(37, {snd::snd_63}),
    C(38, {snd::snd_128}),
    C(39, {snd::snd_129}),
    C(40, {snd::snd_130}),
    C(41, {snd::snd_131}),
    C(42, {snd::quiet_explosion}),
    C(43, {snd::snd_107}),
    C(44, {snd::snd_105}),
    C(45, {snd::snd_106}),
    C(46, {snd::snd_158}, P),
    C(47, {snd::snd_132}, P | O),
    C(48, {snd::snd_50}, 0, {0, 0.1}),
    C(49, {snd::snd_153}, P),
    C(50, {snd::snd_176, snd::snd_177, snd::snd_178, snd::snd_179}, P),
    C(51, {snd::snd_154}),
    C(52, {snd::snd_104}),
    C(53, {snd::snd_47}, P),
    C(54, {snd::snd_125}, P),
    C(55, {snd::snd_101, snd::snd_103}),
    C(56, {snd::snd_189}),
    C(57, {snd::snd_133}, P),
    C(58, {snd::snd_186}),
    C(59, {snd::snd_185}),
    C(60, {snd::snd_70}, 0, {0.05, 0.1, 0.15, 0.2}),
    C(61, {snd::snd_184}),
    C(62, {snd::hit}, 0, {-0.1}),
    C(63, {snd::beam}, 0, {-0.1}),
    C(64, {snd::snd_108}),
    C(65, {snd::shield_break}),
    C(66, {snd::snd_110}),
    C(67, {snd::snd_72}, 0, {0.1, 0.05, 0, -0.05, -0.1}),
    C(68, {snd::snd_119}, P, {0.1, 0.05, 0, -0.05, -0.1}),
    C(69, {snd::snd_121}, P, {0.1, 0.05, 0, -0.05, -0.1}),
    C(70, {snd::snd_120}, P, {0.1, 0.05, 0, -0.05, -0.1}),
    C(71, {snd::snd_111, snd::snd_112, snd::snd_113, snd::snd_114}),
    C(72, {snd::snd_159}, P),
    C(73, {snd::snd_160}, P),
    C(74, {snd::red_lightning}, P),
    C(75, {snd::snd_162, snd::snd_163}, P),
    C(76, {snd::snd_182}),
    C(77, {snd::snd_135}, P),
    C(78, {snd::snd_136}, P),
    C(79, {snd::snd_137}, P),
    C(80, {snd::snd_183}),
    C(81, {snd::snd_138}, P | O),
    C(82, {snd::snd_134}, P),
    C(83, {snd::snd_139}, P),
    C(84, {snd::snd_70}),
    C(85, {snd::snd_115}),
    R(86, snd::snd_140, P, -0.1, 0.1),
    C(88, {snd::typing_blip}, P),
    C(89, {snd::snd_164}, P),
    C(90, {snd::snd_165}, P),
    C(91, {snd::button_press}, P),
    C(92, {snd::snd_167}, P),
    C(93, {snd::snd_51}, P),
    C(94, {snd::snd_143}, P),
    C(95, {snd::snd_168}, P),
    C(96, {snd::snd_144}, P),
    C(97, {snd::snd_105}, P),
    C(98, {snd::snd_145}),
    C(99, {snd::snd_116}),
    C(100, {snd::snd_75}),
    C(101, {snd::snd_146}, P),
    C(102, {snd::snd_147}, P),
    C(103, {snd::snd_76}),
    C(104, {snd::snd_169}, P),
    C(105, {snd::snd_170}, P),
    C(106, {snd::snd_152}, P),
    C(107, {snd::snd_148}, P),
    R(108, snd::snd_171, P, -0.3, 0),
    C(109, {snd::snd_77}),
    C(110, {snd::snd_78}),
    C(111, {snd::snd_79}),
    C(112, {snd::snd_80, snd::snd_81}, 0, {0, 0.05, 0.1, 0.15}),
    C(113, {snd::snd_172}, P),
    C(114, {snd::snd_82, snd::snd_83, snd::snd_84, snd::snd_85, snd::snd_86}),
    C(115, {snd::snd_87}, P, {-0.1, 0, 0.1}),
    C(116, {snd::snd_54}),
    C(117, {snd::snd_88}, P, {0.3}),
    C(118, {snd::heal}, P),
    C(119, {snd::snd_174}, P, {0.1, 0, 0.2}),
    C(120, {snd::snd_89}, P, {0.2}),
    C(121, {snd::snd_193}),
    C(122, {snd::snd_194}),
    C(123, {snd::snd_192}),
    C(124, {snd::snd_48}, X),
    C(125, {snd::snd_169}, O, {-0.2}),
    C(126, {snd::snd_149}, 0, {-0.1, 0, 0.1}),
    C(127, {snd::snd_175}, P, {-0.1, 0, 0.1}),
    C(128, {snd::snd_117}, 0, {0.1}),
    C(129, {snd::snd_90}),
    C(130, {snd::snd_151}, P),
    C(131, {snd::snd_150}, P),
    C(132, {snd::snd_135}, P, {0.3}),
    C(133, {snd::snd_91}),
    C(134, {snd::snd_92}),
    C(135, {snd::snd_95}, P, {0.7}),
    C(136, {snd::snd_151}, P, {0.2}),
    C(137, {snd::menu_close}),
    C(138, {snd::snd_243}),
    C(139, {snd::snd_221}),
    C(140, {snd::snd_216}),
    C(141, {snd::snd_244}),
    SfxCode{142, 0,
            L({snd::snd_102, snd::snd_227, snd::snd_246, snd::snd_239, snd::snd_228, snd::snd_254, snd::snd_220,
               snd::snd_28, snd::snd_255}),
            SfxPitch::Voice, L({0})},
    C(144, {snd::snd_103}, 0, {-0.2}),
    C(146, {snd::snd_125}),
    SfxCode{147, O, L({snd::snd_82}), SfxPitch::Pickup, L({0})},
    C(148, {snd::snd_15}, O, {0.2}),
    C(150, {snd::snd_71}),
    C(151, {snd::snd_26}),
    C(152, {snd::item_drop}),
    C(153, {snd::snd_22}, 0, {-0.1, 0, 0.1}),
    R(154, snd::snd_27, 0, 0, 0.1),
    C(155, {snd::snd_214}),
    C(156, {snd::snd_225}, O),
    C(157, {snd::snd_191}),
    C(159, {snd::snd_241}),
    C(160, {snd::snd_5}),
    C(161, {snd::typing_blip}, P, {0.5}),
    R(162, snd::snd_226, P, -0.1, 0.4),
    C(163, {snd::snd_35}, P),
    C(164, {snd::snd_170}, P, {-0.2}),
    C(165, {snd::snd_30}, P, {0.1}),
    C(166, {snd::snd_137}, 0, {-0.1}),
    C(167, {snd::snd_7}),
    C(168, {snd::snd_8}),
    C(169, {snd::snd_34}),
    C(170, {snd::snd_253}, P, {-0.2, -0.1, 0, 0.1, 0.2}),
    C(171, {snd::snd_103}, P),
    C(172, {snd::snd_18}),
    C(173, {snd::snd_250}, P),
    C(174, {snd::snd_230}),
    C(175, {snd::snd_233}),
    C(176, {snd::snd_16}),
    C(177, {snd::snd_44}),
    C(178, {snd::snd_146}, P | kFarReference),
    C(179, {snd::snd_140}, P, {-1}),
    C(180, {snd::snd_21}),
    C(181, {snd::snd_251}, P),
    C(182, {snd::snd_242}, P),
    C(183, {snd::snd_214}, 0, {0.2}),
};

// One more than the highest code in the table. MakeCodeIndex writes at the position of each code,
// so adding a row for code 184 means raising this to 185 first.
constexpr int kCodeCount = 184;

// Row of each code 0 to 183 in kCodes, -1 for codes without a row.
constexpr std::array<int16_t, kCodeCount> MakeCodeIndex() {
    std::array<int16_t, kCodeCount> index{};
    // The array starts out as zeros, and 0 is a valid row, so the entries must be set to -1 before
    // the rows are filled in.
    for (int16_t& row : index) row = -1;
    // Codes have gaps, so a row number is not its code: 34 has no row, which puts code 35 in row
    // 34. If two rows shared a code, the later one would win without any message.
    for (size_t row = 0; row < sizeof(kCodes) / sizeof(kCodes[0]); ++row) index[size_t(kCodes[row].code)] = int16_t(row);
    return index;
}
constexpr std::array<int16_t, kCodeCount> kCodeIndex = MakeCodeIndex();

// The newer sounds of codes 13, 15, 23 and 28.
constexpr SfxList NewerSounds(int code) {
    // Each row flagged kNewerSound needs its list here. The default case serves code 28, so a
    // newly flagged code without a case of its own would play the sounds of 28.
    switch (code) {
    case 13: return L({snd::snd_41, snd::snd_32});
    case 15: return L({snd::snd_25, snd::snd_240, snd::snd_231});
    case 23: return L({snd::snd_232});
    default: return L({snd::snd_232, snd::snd_240});
    }
}

// The characters whose voice code 142 plays lower.
constexpr int kLowVoices[] = {7, 8, 9, 10, 11, 13};

// The row of a code, or null: only whole numbers 0 to 183 can have one.
const SfxCode* FindCode(const CValue& code) {
    // A value of another kind, such as a string, is turned away before it is read as a number and
    // ends up with the default sound.
    const uint32_t kind = code.kind();
    if (kind != VALUE_REAL && kind != VALUE_INT32 && kind != VALUE_INT64 && kind != VALUE_BOOL) return nullptr;
    const double value = code.real();
    // The test is written in the negative so that NaN, which fails both comparisons, is refused as
    // well. The half-unit margins keep the rounded result within the index: -0.4 becomes 0 and
    // 183.4 becomes 183.
    if (!(value > -0.5 && value < kCodeCount - 0.5)) return nullptr;
    const int whole = int(std::lround(value));
    // Fractions pass the range test but are refused here: 12.4 rounds to 12, which differs from
    // the code given.
    if (code != CValue(whole)) return nullptr;
    const int16_t row = kCodeIndex[size_t(whole)];
    return row < 0 ? nullptr : &kCodes[row];
}

// One item of a list drawn with choose (one draw of the shared generator),
// or the only item without a draw.
CValue Draw(ScriptFrame& frame, const SfxList& list) {
    if (list.count == 1) return list.items[0];
    // Nine slots match the capacity of SfxList. Only the first count slots are initialised, and
    // the same count goes to the call as its number of arguments. Lists must hold at least one
    // item, or choose would be called with none.
    RValue block[9];
    for (uint8_t i = 0; i < list.count; ++i) RValue_InitReal(&block[i], list.items[i]);
    CValue picked;
    Code_CallBuiltinValues(frame.self(), frame.other(), picked.raw(), list.count, fn_choose.id, block);
    return picked;
}

// ScrSfx calls this after the sound is drawn, so a row with several sounds and several offsets,
// such as code 14, takes its random numbers in that order.
CValue PitchOffset(ScriptFrame& frame, const SfxCode& entry) {
    switch (entry.pitch) {
    case SfxPitch::Range: return frame.call(fn_random_range, entry.offsets.items[0], entry.offsets.items[1]);
    // The pitch climbs with the global: a pickup_sound of 4 gives an offset of 0.2.
    case SfxPitch::Pickup: return Global(gv_pickup_sound).get() * CValue(0.05);
    case SfxPitch::Voice: {
        // The offset of -0.4 brings a character in kLowVoices down to pitch 0.6; the others stay
        // at 1.
        const CValue character = Global(gv_character).get();
        for (int low : kLowVoices)
            if (character == CValue(low)) return -0.4;
        return 0;
    }
    case SfxPitch::List: break;
    }
    return Draw(frame, entry.offsets);
}

// Works in three stages: the code is resolved to a sound, flags and a pitch offset; the flags
// decide whether and how a voice starts; then gain and pitch are set on the sound. The local
// defaults stand when FindCode returns null, so an unknown code still goes through the later
// stages.
RValue ScrSfx(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_sfx, self, other, argc, args);
    frame.line(1);
    const CValue volume = Global(gv_sfx_vol).get();
    // This exit comes before the first random draw and before the caller's sound variable is
    // written, so a silenced call changes neither.
    if (volume == CValue(0) || Global(gv_loading).get() != CValue(0) || Global(gv_pause).get() != CValue(0))
        return frame.ret();
    frame.line(3);
    // The draw of 3 to 7 gives a priority from 6 down to 2. It is taken ahead of the table lookup,
    // so it uses the shared generator even when no voice is started in the end.
    const CValue priority = CValue(9) - frame.call(fn_choose, 3, 4, 5, 6, 7);
    CValue sound = snd::snd_96;
    uint8_t flags = 0;
    CValue offset = 0;
    frame.line(5);
    if (const SfxCode* entry = FindCode(frame.arg(0))) {
        flags = entry->flags;
        // This has to precede the start further down, or the new voice would be stopped along with
        // the rest. It silences music as well as effects, because audio_stop_all ends all playing
        // audio.
        if (flags & kStopAll) frame.call(fn_audio_stop_all);
        sound = Draw(frame, entry->sounds);
        // The newer list replaces the sound drawn just above. The rows with this flag list one
        // sound each, so the discarded draw does not advance the random generator.
        if ((flags & kNewerSound) && Global(gv_allNew).get() > CValue(0)) sound = Draw(frame, NewerSounds(entry->code));
        // Only the local copy of the flags changes. From here on, testing kPositional alone is
        // enough, and code 26 then passes through the same distance check as the other positional
        // codes.
        if ((flags & kPositionalIfNew) && Global(gv_allNew).get() > CValue(0)) flags |= kPositional;
        offset = PitchOffset(frame, *entry);
    }
    // Stored before the distance check, so the caller's variable names the chosen sound even when
    // the effect turns out to be too far away to play.
    Var(self, v_sound) = sound;
    frame.line(200);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (flags & kPositional) {
        // The bounds are exclusive: with view_x at 100 the limit is 52, so a caller at x = 52 is
        // out and one at 53 is in.
        const bool near = x > Global(gv_view_x).get() - CValue(48) && x < Global(gv_view_xw).get() + CValue(48) &&
                          y > Global(gv_view_y).get() - CValue(48) && y < Global(gv_view_yh).get() + CValue(48);
        // Leaving here also skips the gain and pitch step, so a voice of the same sound that is
        // already playing keeps its settings.
        if (!near) return frame.ret();
    }
    frame.line(210);
    if (flags & kPositional) {
        const CValue reference =
            Global(gv_sfx_refdis).get() + CValue((flags & kFarReference) ? 128 : 0);
        // Without kOverlaps the sound starts only if it is not playing yet. The question is asked
        // of the sound, not of this caller, so a voice started by another instance elsewhere also
        // holds it back.
        if (flags & kOverlaps) {
            frame.call(fn_audio_play_sound_at, sound, x, y, 0, reference, Global(gv_sfx_falloff).get(),
                       Global(gv_sfx_factor).get(), false, priority);
        } else if (!frame.call(fn_audio_is_playing, sound).truth()) {
            frame.call(fn_audio_play_sound_at, sound, x, y, 0, reference, Global(gv_sfx_falloff).get(),
                       Global(gv_sfx_factor).get(), false, priority, volume);
        }
    } else if ((flags & kOverlaps) || !frame.call(fn_audio_is_playing, sound).truth()) {
        // Reached by flat sounds that may overlap or are not playing. One that is still playing
        // without kOverlaps goes on to the restart test, and without kRestarts its voice simply
        // runs on.
        frame.call(fn_audio_play_sound, sound, priority, false);
    } else if (flags & kRestarts) {
        // Stopping first leaves a single voice that begins again from the start, instead of a
        // second one on top of it.
        frame.call(fn_audio_stop_sound, sound);
        frame.call(fn_audio_play_sound, sound, priority, false);
    }
    frame.line(230);
    // Runs even when this call started nothing: a voice still playing from an earlier call takes
    // on the current volume and the newly drawn pitch.
    if (frame.call(fn_audio_is_playing, sound).truth()) {
        frame.call(fn_audio_sound_gain, sound, volume, 0);
        // Code 6 has an offset of 0.2, so with underwater at 1 it plays at 1 + 0.2 - 0.05 = 1.15,
        // and at 1.2 with underwater at 0.
        frame.call(fn_audio_sound_pitch, sound, CValue(1) + offset - CValue(0.05) * Global(gv_underwater).get());
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_sfx, self, other, argc, args);
    frame.line(1);
    // Puts the function into a global as a method value, so it can also be reached through a
    // variable and not just by its registered name.
    Global(gv_scr_sfx) = Method_New(&ScrSfx);
    return frame.ret();
}

// Nothing else here refers to these two objects; they exist for their constructors, which receive
// the script function and the file initialiser.
GameScript g_script("scr_sfx", &ScrSfx);
GameGlobalScript g_file("scr_sfx", 10, &FileInit);

}  // namespace
