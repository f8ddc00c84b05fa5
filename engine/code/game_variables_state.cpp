// Score, lives and health with their events, input state of device 0, the
// cursor and the score/lives/health display, the frame and calendar clock,
// the current event and the graphics, font and audio values.
#include <cstring>
#include <ctime>

#include "engine/code/arg_readers.h"
#include "engine/code/audio_provider.h"
#include "engine/code/calling.h"
#include "engine/code/date_provider.h"
#include "engine/code/game_variables.h"
#include "engine/code/game_variables_internal.h"
#include "engine/code/input_provider.h"
#include "engine/code/instance_lookup_provider.h"
#include "engine/core/debug_provider.h"
#include "engine/core/error.h"
#include "engine/core/frame_tick_state.h"
#include "engine/core/timing.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/graphics_facts_provider.h"
#include "engine/value/value.h"

namespace {

// Other events: 6 no more lives, 9 no more health.
constexpr int32_t kEventOther = 7;
constexpr int32_t kOtherNoMoreLives = 6;
constexpr int32_t kOtherNoMoreHealth = 9;
// Longest keyboard_string a script can set, in characters.
constexpr int32_t kKeyboardStringMax = 1024;

// Sends one event through the instance lookup provider; the setters of lives and health use it
// when their value runs out.
void PerformAll(int32_t type, int32_t number) {
    InstanceLookup_Provider().PerformEventAll(type, number);
}

GameInputState& Input() { return GameVariables_Input(); }

// --- score, lives, health -------------------------------------------------------------

template <int32_t GameVariableState::*Field>
bool GetStateInt(ZMObjectBase*, int32_t, RValue* result) {
    GV_SetReal(result, GameVariables_State().*Field);
    return true;
}

template <int32_t GameVariableState::*Field>
bool SetStateInt(ZMObjectBase*, int32_t, RValue* value) {
    GameVariables_State().*Field = GV_RoundedN(value);
    return true;
}

// Fires the no-more-lives event only on the step from above 0 to below 1. Going from 1 to 0 or
// from 3 to -2 fires it; going from 0 to -1 does not, so it does not repeat while lives stay used
// up.
bool SetLives(ZMObjectBase*, int32_t, RValue* value) {
    GameVariableState& g = GameVariables_State();
    const int32_t previous = g.lives;
    // Stored before the event is performed, so code run by the event reads the new count and may
    // set lives again.
    g.lives = GV_RoundedN(value);
    if (previous > 0 && g.lives < 1) PerformAll(kEventOther, kOtherNoMoreLives);
    return true;
}

bool GetHealth(ZMObjectBase*, int32_t, RValue* result) {
    GV_SetReal(result, GameVariables_State().health);
    return true;
}

// Works like SetLives but without rounding: health going from 1 to 0.4 is still positive and fires
// nothing, whereas lives set to 0.4 round to 0 and do fire.
bool SetHealth(ZMObjectBase*, int32_t, RValue* value) {
    GameVariableState& g = GameVariables_State();
    const double previous = g.health;
    g.health = GV_Number(value);
    if (previous > 0 && g.health <= 0) PerformAll(kEventOther, kOtherNoMoreHealth);
    return true;
}

// --- show flags and captions ---------------------------------------------------------------

template <uint8_t GameVariableState::*Field>
bool GetShow(ZMObjectBase*, int32_t, RValue* result) {
    GV_SetReal(result, GameVariables_State().*Field);
    return true;
}

// The flag becomes exactly 0 or 1. The value is rounded first, so 0.5 gives 0, 0.6 gives 1, and
// negative numbers give 0.
template <uint8_t GameVariableState::*Field>
bool SetShow(ZMObjectBase*, int32_t, RValue* value) {
    GameVariableState& g = GameVariables_State();
    g.*Field = GV_B1(value);
    // Field is a template constant, so only the show_score setter passes this test. Any write
    // there counts, even one that stores the value already held.
    if (Field == &GameVariableState::showScore) g.showScoreSetByGame = true;
    return true;
}

template <RefString* GameVariableState::*Field>
bool GetCaption(ZMObjectBase*, int32_t, RValue* result) {
    const RefString* caption = GameVariables_State().*Field;
    // A caption never set and a record without text both read as empty.
    GV_SetText(result, caption != nullptr && caption->Text() != nullptr ? caption->Text() : "");
    return true;
}

// The names are arrays with static storage because a string literal cannot be a template argument,
// and SetCaption takes the name to report as one.
constexpr char kCaptionScore[] = "caption_score";
constexpr char kCaptionLives[] = "caption_lives";
constexpr char kCaptionHealth[] = "caption_health";

// The caption holds the value's own string record.
template <RefString* GameVariableState::*Field, const char* Name>
bool SetCaption(ZMObjectBase*, int32_t, RValue* value) {
    // On a value of another kind the setter fails here and the old caption stays.
    if (!GV_RequireString(value, Name)) return false;
    RefString* record = value->str;
    // The new reference is taken before the old record is released, since both may be the same
    // record when a caption is assigned to itself. A string value without a record stores null,
    // which GetCaption reads as empty text.
    if (record != nullptr) record->AddRef();
    RefString*& slot = GameVariables_State().*Field;
    RefString::Release(slot);
    slot = record;
    return true;
}

// --- input ------------------------------------------------------------------------------------

bool GetMouseX(ZMObjectBase*, int32_t, RValue* result) {
    GV_SetReal(result, Input_Provider().MouseX());
    return true;
}

bool GetMouseY(ZMObjectBase*, int32_t, RValue* result) {
    GV_SetReal(result, Input_Provider().MouseY());
    return true;
}

template <int32_t GameInputState::*Field>
bool GetInput(ZMObjectBase*, int32_t, RValue* result) {
    GV_SetReal(result, Input().*Field);
    return true;
}

// Mouse buttons are taken only when they name a button (1 to 5).
template <int32_t GameInputState::*Field>
bool SetMouseButton(ZMObjectBase*, int32_t, RValue* value) {
    // Rounding comes before the range test: 5.4 is taken as button 5, while 5.6 becomes 6 and is
    // ignored. An ignored number still reports success, and 0 cannot be stored this way.
    const int32_t n = GV_RoundedN(value);
    if (n >= 1 && n <= 5) Input().*Field = n;
    return true;
}

// Key codes are 0 to 255; anything else keeps the old key.
bool SetKeyboardKey(ZMObjectBase*, int32_t, RValue* value) {
    // The range applies to the rounded number, so 255.4 is stored as 255. NaN rounds to INT32_MIN
    // and is therefore ignored too.
    const int32_t n = GV_RoundedN(value);
    if (n >= 0 && n <= 255) Input().key = n;
    return true;
}

// Unlike keyboard_key, the last key takes any rounded number without a range check.
bool SetKeyboardLastKey(ZMObjectBase*, int32_t, RValue* value) {
    Input().lastKey = GV_RoundedN(value);
    return true;
}

// UTF-8 of one UTF-16 unit; returns the byte count (0 for unit 0).
int EncodeUnit(uint32_t unit, char* out) {
    // Writes no terminator, so the caller must supply a buffer that has one. Unit 0xE9 takes the
    // two-byte form C3 A9, and 0x20AC the three-byte form E2 82 AC.
    if (unit == 0) return 0;
    if (unit < 0x80) {
        out[0] = static_cast<char>(unit);
        return 1;
    }
    if (unit < 0x800) {
        out[0] = static_cast<char>(0xC0 | (unit >> 6));
        out[1] = static_cast<char>(0x80 | (unit & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | (unit >> 12));
    out[1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (unit & 0x3F));
    return 3;
}

bool GetKeyboardLastChar(ZMObjectBase*, int32_t, RValue* result) {
    // Zero-filled, which supplies the terminator: the longest encoding is three bytes, because the
    // mask below limits the unit to 16 bits. A stored 0 writes nothing and reads as empty text.
    char text[4] = {};
    EncodeUnit(static_cast<uint32_t>(Input().lastChar) & 0xFFFF, text);
    GV_SetText(result, text);
    return true;
}

// A value that is not a string is ignored, yet the setter reports success. An empty string stores
// 0, which the getter returns as empty text.
bool SetKeyboardLastChar(ZMObjectBase*, int32_t, RValue* value) {
    if (RValue_Kind(value) != VALUE_STRING) return true;
    const char* text = RValue_GetStringOrEmpty(value);
    Input().lastChar = static_cast<int32_t>(static_cast<signed char>(text[0]));
    return true;
}

bool GetKeyboardString(ZMObjectBase*, int32_t, RValue* result) {
    const char* text = Input().text;
    GV_SetText(result, text != nullptr ? text : "");
    return true;
}

// Byte length of the first `maxChars` UTF-8 characters of text.
size_t Utf8Prefix(const char* text, int32_t maxChars) {
    size_t i = 0;
    // Each pass steps over one lead byte and then its continuation bytes, so a cut never splits a
    // character. For an "a" followed by a two-byte character, a limit of 1 gives 1 byte and a
    // limit of 2 gives 3. The terminator is not a continuation byte, so the inner loop stops
    // there.
    for (int32_t chars = 0; text[i] != '\0' && chars < maxChars; ++chars) {
        ++i;
        while ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;  // continuation bytes
    }
    return i;
}

// Replaces the typed text with a copy cut to the character limit. A value that is not a string
// clears it to empty text.
bool SetKeyboardString(ZMObjectBase*, int32_t, RValue* value) {
    const char* text = RValue_Kind(value) == VALUE_STRING ? RValue_GetStringOrEmpty(value) : "";
    const size_t length = Utf8Prefix(text, kKeyboardStringMax);
    char* copy = static_cast<char*>(MemoryManager::Alloc(length + 1, VANTOR_HERE, false));
    // Failing here leaves the old text untouched.
    if (copy == nullptr) return false;
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    GameInputState& input = Input();
    // The old buffer goes only after the copy is complete. The record owns its text, so whatever
    // is stored there must come from MemoryManager.
    MemoryManager::Free(input.text);
    input.text = copy;
    return true;
}

// --- frame and calendar clock ---------------------------------------------------------------

bool GetFps(ZMObjectBase*, int32_t, RValue* result) {
    GV_SetReal(result, Run_TickState().fps);
    return true;
}

bool GetFpsReal(ZMObjectBase*, int32_t, RValue* result) {
    GV_SetReal(result, Debug_Provider().FpsReal());
    return true;
}

bool GetCurrentTime(ZMObjectBase*, int32_t, RValue* result) {
    // Microseconds are scaled down to milliseconds before the number becomes a real.
    GV_SetReal(result, static_cast<double>(Timing_GetTimeUs() / 1000));
    return true;
}

std::tm CurrentTm() {
    std::tm tm{};
    // Cleared again on failure, in case the provider had filled some of the fields. The calendar
    // variables then read as year 1900, month 1 and day 0.
    if (!Date_Provider().CurrentTm(&tm)) tm = std::tm{};
    return tm;
}

// Offset turns the C library's counting into the script's: tm_year 125 plus 1900 reads as 2025,
// and tm_mon 0 plus 1 as January. Each read fetches the clock anew, so two variables read in a row
// can fall on either side of a change of second or day.
template <int std::tm::*Field, int Offset>
bool GetCalendar(ZMObjectBase*, int32_t, RValue* result) {
    const std::tm tm = CurrentTm();
    GV_SetReal(result, static_cast<double>(tm.*Field) + Offset);
    return true;
}

// --- graphics, fonts, audio ----------------------------------------------------------------------

bool GetApplicationSurface(ZMObjectBase*, int32_t, RValue* result) {
    GV_SetReal(result, GraphicsFacts_Provider().ApplicationSurface());
    return true;
}

bool GetFontTexturePageSize(ZMObjectBase*, int32_t, RValue* result) {
    // RValue_InitInt64 writes over the result, so what it held is released first. Unlike most
    // numeric variables here, this one is an int64, not a real.
    RValue_FreeIfNeeded(result);
    RValue_InitInt64(result, GameVariables_State().fontTexturePageSize);
    return true;
}

bool SetFontTexturePageSize(ZMObjectBase*, int32_t, RValue* value) {
    // The argument reader takes a list and an index, so the single value is passed as a list of
    // one.
    GameVariables_State().fontTexturePageSize = Arg_GetInt32(value, 0);
    return true;
}

bool GetAudioBusMain(ZMObjectBase*, int32_t, RValue* result) {
    ZMObjectBase* bus = Audio_Provider().MainBus();
    RValue_FreeIfNeeded(result);
    // Without a main bus the variable reads as undefined rather than as an object value with a
    // null pointer.
    if (bus == nullptr) {
        RValue_InitUndefined(result);
        return true;
    }
    result->obj = bus;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
    return true;
}

// An input variable goes to the input layer when it answers, else to the record.
template <int32_t Which, bool (*Fallback)(ZMObjectBase*, int32_t, RValue*)>
bool InputVar(ZMObjectBase* self, int32_t index, RValue* value) {
    // The false marks a read; SetInputVar passes true for a write. Fallback runs only when the
    // provider declines.
    if (Input_Provider().InputVariable(Which, false, value)) return true;
    return Fallback(self, index, value);
}
// When the provider accepts the write, the fallback setter is skipped together with its range
// checks, and the local input record is not changed here.
template <int32_t Which, bool (*Fallback)(ZMObjectBase*, int32_t, RValue*)>
bool SetInputVar(ZMObjectBase* self, int32_t index, RValue* value) {
    if (Input_Provider().InputVariable(Which, true, value)) return true;
    return Fallback(self, index, value);
}

using G = GameVariableState;
using I = GameInputState;

// The mouse and keyboard variables that can be written pair InputVar with SetInputVar under the
// same GAME_INPUT id, so reads and writes reach the same provider entry. A new one needs both
// halves to match.
const GameVariableRow kRows[] = {
    {"score", GetStateInt<&G::score>, SetStateInt<&G::score>},
    {"lives", GetStateInt<&G::lives>, SetLives},
    {"health", GetHealth, SetHealth},
    {"mouse_x", GetMouseX, nullptr},
    {"mouse_y", GetMouseY, nullptr},
    {"mouse_button", InputVar<GAME_INPUT_MOUSE_BUTTON, GetInput<&I::mouseButton>>,
     SetInputVar<GAME_INPUT_MOUSE_BUTTON, SetMouseButton<&I::mouseButton>>},
    {"mouse_lastbutton", InputVar<GAME_INPUT_MOUSE_LASTBUTTON, GetInput<&I::mouseLastButton>>,
     SetInputVar<GAME_INPUT_MOUSE_LASTBUTTON, SetMouseButton<&I::mouseLastButton>>},
    {"keyboard_key", InputVar<GAME_INPUT_KEY, GetInput<&I::key>>, SetInputVar<GAME_INPUT_KEY, SetKeyboardKey>},
    {"keyboard_lastkey", InputVar<GAME_INPUT_LASTKEY, GetInput<&I::lastKey>>,
     SetInputVar<GAME_INPUT_LASTKEY, SetKeyboardLastKey>},
    {"keyboard_lastchar", InputVar<GAME_INPUT_LASTCHAR, GetKeyboardLastChar>,
     SetInputVar<GAME_INPUT_LASTCHAR, SetKeyboardLastChar>},
    {"keyboard_string", InputVar<GAME_INPUT_STRING, GetKeyboardString>,
     SetInputVar<GAME_INPUT_STRING, SetKeyboardString>},
    {"cursor_sprite", GetStateInt<&G::cursorSprite>, SetStateInt<&G::cursorSprite>},
    {"show_score", GetShow<&G::showScore>, SetShow<&G::showScore>},
    {"show_lives", GetShow<&G::showLives>, SetShow<&G::showLives>},
    {"show_health", GetShow<&G::showHealth>, SetShow<&G::showHealth>},
    {"caption_score", GetCaption<&G::captionScore>, SetCaption<&G::captionScore, kCaptionScore>},
    {"caption_lives", GetCaption<&G::captionLives>, SetCaption<&G::captionLives, kCaptionLives>},
    {"caption_health", GetCaption<&G::captionHealth>, SetCaption<&G::captionHealth, kCaptionHealth>},
    {"fps", GetFps, nullptr},
    {"fps_real", GetFpsReal, nullptr},
    {"current_time", GetCurrentTime, nullptr},
    {"current_year", GetCalendar<&std::tm::tm_year, 1900>, nullptr},
    {"current_month", GetCalendar<&std::tm::tm_mon, 1>, nullptr},
    {"current_day", GetCalendar<&std::tm::tm_mday, 0>, nullptr},
    {"current_weekday", GetCalendar<&std::tm::tm_wday, 0>, nullptr},
    {"current_hour", GetCalendar<&std::tm::tm_hour, 0>, nullptr},
    {"current_minute", GetCalendar<&std::tm::tm_min, 0>, nullptr},
    {"current_second", GetCalendar<&std::tm::tm_sec, 0>, nullptr},
    {"event_type", GetStateInt<&G::eventType>, nullptr},
    {"event_number", GetStateInt<&G::eventNumber>, nullptr},
    {"event_object", GetStateInt<&G::eventObject>, nullptr},
    {"event_action", GetStateInt<&G::eventAction>, nullptr},
    {"application_surface", GetApplicationSurface, nullptr},
    {"font_texture_page_size", GetFontTexturePageSize, SetFontTexturePageSize},
    {"audio_bus_main", GetAudioBusMain, nullptr},
};

}  // namespace

GameVariableRows GameVariables_StateRows() {
    // The count is taken from the table itself, so added rows are registered without further
    // change.
    return {kRows, static_cast<int32_t>(sizeof kRows / sizeof kRows[0])};
}
