// Parsing, lookup, text form and application of controller mappings.
#include "engine/input/gamepad_mapping.h"

#include <cctype>
#include <cstring>
#include <deque>
#include <vector>

#include "engine/core/file_areas.h"
#include "engine/core/console.h"
#include "engine/input/gamepad.h"
#include "engine/input/input_state.h"
#include "engine/file/file_bytes.h"

namespace {

// Text lines become mappings, the mappings go into a shared list, and a device's GUID picks one to
// rearrange its raw inputs into the pad layout. A target's number is its position in this table,
// and the parser, the text form and the evaluation below all rely on that order, so entries must
// not be moved. New mappings go to the front and lookup starts there, so a later one overrides an
// earlier one with the same GUID and platform. Evaluation works out one target at a time, and
// applying a mapping collects those values, adds the raw inputs the mapping does not use and hands
// the result to the pad.
constexpr const char* kTargetKeys[GAMEPAD_MAPPING_TARGETS] = {
    "a",      "b",     "x",      "y",       "leftshoulder", "rightshoulder", "lefttrigger", "righttrigger",
    "guide",  "start", "leftstick", "rightstick", "dpup",   "dpdown",        "dpleft",      "dpright",
    "leftx",  "+leftx", "-leftx", "lefty",  "+lefty",       "-lefty",        "rightx",      "+rightx",
    "-rightx", "righty", "+righty", "-righty", "back",
};
constexpr int32_t kMaxRawIndex = 255;
// Targets 0 to 15 plus "back", which sits at 28, after the axis targets.
constexpr int32_t kMappedButtons = 17;
constexpr int32_t kMappedAxes = 4;

// The list holds owning pointers, so a mapping keeps its address while others are added in front
// of it, and a pad may go on pointing to it.
std::deque<std::unique_ptr<GamepadMapping>>& List() { return Input_State().mappings; }

bool EqualNoCase(const std::string& a, const char* b) {
    const size_t n = std::strlen(b);
    // Equal lengths are settled first, so the loop can index both texts without running past
    // either.
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int32_t PlatformCode(const std::string& value) {
    if (EqualNoCase(value, "Mac OS X")) return GAMEPAD_PLATFORM_MAC;
    if (EqualNoCase(value, "Linux")) return GAMEPAD_PLATFORM_LINUX;
    if (EqualNoCase(value, "Android")) return GAMEPAD_PLATFORM_ANDROID;
    // Whatever is not recognised counts as Windows, a misspelt name included, and lookup then
    // passes the mapping over because the running platform is Linux. A line with no platform field
    // does not come here and keeps the running platform.
    return GAMEPAD_PLATFORM_WINDOWS;
}

int32_t TargetOf(const std::string& key) {
    // The sign is part of the key, so "+leftx" gives 17 and does not match "leftx" at 16.
    for (int32_t i = 0; i < GAMEPAD_MAPPING_TARGETS; ++i)
        if (EqualNoCase(key, kTargetKeys[i])) return i;
    return -1;
}

// Decimal digits at value[*at]; -1 when there are none or the number
// passes the largest raw index.
int32_t ReadIndex(const std::string& value, size_t* at) {
    int32_t n = 0;
    const size_t start = *at;
    while (*at < value.size() && std::isdigit(static_cast<unsigned char>(value[*at]))) {
        n = n * 10 + (value[*at] - '0');
        // Tested after every digit, so n stays at or below 255 * 10 + 9 = 2559 and cannot overflow
        // however long the number is. "255" passes; "300" fails at its third digit.
        if (n > kMaxRawIndex) return -1;
        ++*at;
    }
    return *at == start ? -1 : n;
}

// Reads an optional sign, a kind letter and an index, and for hats a dot and a mask: "+a2" is the
// positive half of axis 2, "h0.4" is hat 0 with mask 4. The caller must not pass an empty value.
bool ParseValue(const std::string& value, GamepadMappingEntry* entry) {
    size_t at = 0;
    int32_t flags = 0;
    if (value[0] == '+') flags = GAMEPAD_ENTRY_POSITIVE, ++at;
    else if (value[0] == '-') flags = GAMEPAD_ENTRY_NEGATIVE, ++at;
    // A sign on its own has no kind letter to read.
    if (at >= value.size()) return false;
    const char letter = value[at++];
    const int32_t index = ReadIndex(value, &at);
    if (index < 0) return false;
    // Built apart and copied out only on success, so a bad value leaves the target's earlier entry
    // as it was.
    GamepadMappingEntry e;
    e.index = index;
    e.flags = flags;
    if (letter == 'a') {
        e.kind = GAMEPAD_ENTRY_AXIS;
        if (at < value.size() && value[at] == '~') e.flags |= GAMEPAD_ENTRY_INVERTED;
    } else if (letter == 'b') {
        e.kind = GAMEPAD_ENTRY_BUTTON;
    } else if (letter == 'h') {
        if (at >= value.size() || value[at] != '.') return false;
        ++at;
        const int32_t mask = ReadIndex(value, &at);
        if (mask < 0) return false;
        e.kind = GAMEPAD_ENTRY_HAT;
        e.hatMask = mask;
    } else {
        return false;
    }
    *entry = e;
    return true;
}

// Splits at the first two commas; false when there are not two.
bool SplitHead(const std::string& line, std::string* guid, std::string* name, size_t* rest) {
    // For "G,Pad,a:b0" the commas are at 1 and 5, which gives "G", "Pad" and a rest starting at 6.
    const size_t first = line.find(',');
    if (first == std::string::npos) return false;
    const size_t second = line.find(',', first + 1);
    if (second == std::string::npos) return false;
    *guid = line.substr(0, first);
    *name = line.substr(first + 1, second - first - 1);
    *rest = second + 1;
    return true;
}

GamepadMapping* ParseLine(const std::string& line) {
    std::string guid, name;
    size_t at = 0;
    // Checked before the allocation, so the failing path has nothing to free.
    if (!SplitHead(line, &guid, &name, &at)) return nullptr;
    auto* mapping = new GamepadMapping;
    mapping->guid = guid;
    mapping->name = name;
    // Equality is allowed because a trailing comma leaves at equal to the size, where substr still
    // gives an empty field. After a last field without a comma, at is one past the size and the
    // loop ends before substr could throw.
    while (at <= line.size()) {
        size_t end = line.find(',', at);
        if (end == std::string::npos) end = line.size();
        const std::string field = line.substr(at, end - at);
        const size_t colon = field.find(':');
        // A field without a colon ends the whole line: what was read before it is kept, and what
        // follows is not looked at.
        if (colon == std::string::npos) break;  // also the empty field after a trailing comma
        const std::string key = field.substr(0, colon);
        const std::string value = field.substr(colon + 1);
        at = end + 1;
        if (EqualNoCase(key, "platform")) {
            mapping->platform = PlatformCode(value);
            continue;
        }
        if (value.empty()) continue;
        const int32_t target = TargetOf(key);
        // Unknown keys are passed over, so a line with extra fields still gives a usable mapping.
        if (target < 0) continue;
        // When a key occurs twice, the later valid value wins. A bad value costs that one target,
        // not the line.
        if (!ParseValue(value, &mapping->entries[target]))
            ReleaseConsole->Output("Unable to parse gamepad mapping value - %s", value.c_str());
    }
    return mapping;
}

// Range of a candidate entry's output.
void RangeOf(int32_t entry, float* low, float* high) {
    // Whole axes (16, 19, 22, 25) span -1 to 1, their negative halves -1 to 0, and buttons and
    // positive halves 0 to 1.
    if (entry == 16 || entry == 19 || entry == 22 || entry == 25) *low = -1.0f, *high = 1.0f;
    else if (entry == 18 || entry == 21 || entry == 24 || entry == 27) *low = -1.0f, *high = 0.0f;
    else *low = 0.0f, *high = 1.0f;
}

}  // namespace

GamepadMapping* GamepadMapping_Parse(const char* line) {
    // ParseLine takes a std::string, which must not be built from a null pointer.
    if (line == nullptr) return nullptr;
    return ParseLine(line);
}

void GamepadMapping_Add(GamepadMapping* mapping) {
    if (mapping == nullptr) return;
    mapping->inList = true;
    // The list now owns the mapping and will delete it, so it must come from new and must not be
    // added twice.
    List().emplace_front(mapping);
}

int32_t GamepadMapping_ParseText(const char* text, size_t length) {
    if (text == nullptr) return 0;
    int32_t added = 0;
    size_t at = 0;
    while (at < length) {
        size_t end = at;
        while (end < length && text[end] != '\r' && text[end] != '\n' && text[end] != '\0') ++end;
        const std::string line(text + at, end - at);
        // The whole run of separators after a line is skipped, so a carriage return with a line
        // feed counts as one break. An empty line can therefore come up only at the very start of
        // the text.
        at = end;
        while (at < length && (text[at] == '\r' || text[at] == '\n' || text[at] == '\0')) ++at;
        // A comment mark counts only in the first column.
        if (line.empty() || line[0] == '#') continue;
        GamepadMapping* mapping = ParseLine(line);
        if (mapping == nullptr) {
            DebugConsole->Output("Unable to parse mapping string - %s\n", line.c_str());
            continue;
        }
        GamepadMapping_Add(mapping);
        ++added;
    }
    return added;
}

int32_t GamepadMapping_LoadFile(const char* name) {
    std::string path;
    // Each place must both have the file and give a path for it; if the save area fails at either
    // step, the bundle is tried.
    if (!(OSFile_SaveExists(name) && OSFile_MapSave(name, &path)) &&
        !(OSFile_BundleExists(name) && OSFile_MapBundle(name, &path)))
        return 0;
    std::vector<uint8_t> bytes;
    if (!File_ReadBytes(path, &bytes)) return 0;
    // The limit itself is accepted: 1048576 bytes load, one more does not.
    if (bytes.size() > GAMEPAD_MAPPING_FILE_MAX) {
        ReleaseConsole->Output("Gamepad mapping file %s is larger than %d bytes; not loaded\n", name,
                               static_cast<int>(GAMEPAD_MAPPING_FILE_MAX));
        return 0;
    }
    return GamepadMapping_ParseText(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

GamepadMapping* GamepadMapping_Find(const uint8_t guid[16]) {
    char text[33];
    // Every step writes two hex digits and a terminator that the next step overwrites. The last
    // one fills positions 30 to 32, hence the 33 characters.
    for (int i = 0; i < 16; ++i) std::snprintf(text + 2 * i, 3, "%02x", guid[i]);
    // Compared without regard to case, because the stored GUID is kept as it was written while
    // this text is in lower case. The pointer returned still belongs to the list and dangles after
    // GamepadMapping_FreeAll.
    for (const auto& mapping : List())
        if (mapping->platform == GAMEPAD_PLATFORM_RUNNING && EqualNoCase(mapping->guid, text)) return mapping.get();
    return nullptr;
}

std::string GamepadMapping_ToString(const GamepadMapping& mapping) {
    std::string out = mapping.guid + "," + mapping.name + ",platform:";
    // These names are ones PlatformCode reads back to the same code, case aside.
    switch (mapping.platform) {
        case GAMEPAD_PLATFORM_MAC: out += "Mac OS X"; break;
        case GAMEPAD_PLATFORM_ANDROID: out += "android"; break;
        case GAMEPAD_PLATFORM_LINUX: out += "linux"; break;
        default: out += "Windows"; break;
    }
    out += ",";
    for (int32_t i = 0; i < GAMEPAD_MAPPING_TARGETS; ++i) {
        const GamepadMappingEntry& e = mapping.entries[i];
        // Unmapped targets are left out. A mapping with one button comes out as
        // "G,Pad,platform:linux,a:b0," and ParseLine accepts the comma at the end.
        if (e.kind == GAMEPAD_ENTRY_NONE) continue;
        out += kTargetKeys[i];
        out += ":";
        out += e.kind == GAMEPAD_ENTRY_AXIS ? 'a' : e.kind == GAMEPAD_ENTRY_BUTTON ? 'b' : 'h';
        out += std::to_string(e.index);
        if (e.kind == GAMEPAD_ENTRY_HAT) {
            out += '.';
            out += std::to_string(e.hatMask);
        }
        out += ',';
    }
    return out;
}

std::string GamepadMapping_ListText() {
    std::string out;
    for (const auto& mapping : List()) out += GamepadMapping_ToString(*mapping) + "\n";
    return out;
}

// Deletes the mappings themselves, so no pad may use its pointer into the list afterwards.
void GamepadMapping_FreeAll() { List().clear(); }

size_t GamepadMapping_Count() { return List().size(); }

const GamepadMapping* GamepadMapping_Listed(size_t index) {
    return index < List().size() ? List()[index].get() : nullptr;
}

float GamepadMapping_TargetValue(const GamepadMapping& mapping, int32_t target, const float* axes, int32_t axisCount,
                                 const float* buttons, int32_t buttonCount, const int32_t* hats, int32_t hatCount) {
    int32_t candidates[3] = {target, -1, -1};
    int32_t count = 1;
    if (target == 16 || target == 19 || target == 22 || target == 25) {
        // A whole axis may be described by its two halves, which are tried before the plain entry:
        // for leftx the order is 17, 18, 16. Other targets have themselves as sole candidate.
        candidates[0] = target + 1;
        candidates[1] = target + 2;
        candidates[2] = target;
        count = 3;
    }
    for (int32_t c = 0; c < count; ++c) {
        const int32_t which = candidates[c];
        if (which < 0 || which >= GAMEPAD_MAPPING_TARGETS) continue;
        const GamepadMappingEntry& e = mapping.entries[which];
        float d = 0.0f;
        // Inside this switch, continue gives up the candidate and moves to the next, while break
        // accepts d, a fraction from 0 to 1, and goes on to the return.
        switch (e.kind) {
            case GAMEPAD_ENTRY_NONE: continue;
            case GAMEPAD_ENTRY_AXIS: {
                if (e.index < 0 || e.index >= axisCount) break;
                const float v = axes[e.index];
                if (e.flags & GAMEPAD_ENTRY_POSITIVE) {
                    // The wrong side of the axis leaves the other half to answer. With +leftx:+a0
                    // and -leftx:-a0, a raw 0.5 is returned by the first as 0.5.
                    if (v < 0.0f) continue;
                    d = v;
                } else if (e.flags & GAMEPAD_ENTRY_NEGATIVE) {
                    if (v > 0.0f) continue;
                    // Shifted so that the range -1 to 0 restores it: a raw -0.25 becomes 0.75, and
                    // -1 + 1 * 0.75 is -0.25 again.
                    d = v + 1.0f;
                } else {
                    // Brings the full travel into 0 to 1. A trigger resting at -1 reads 0 and
                    // reaches 1 at the far end, while for a whole axis 0.5 becomes 0.75 and the
                    // range turns it back into 0.5.
                    d = (v + 1.0f) / 2.0f;
                }
                break;
            }
            case GAMEPAD_ENTRY_BUTTON:
                d = e.index >= 0 && e.index < buttonCount ? buttons[e.index] : 0.0f;
                break;
            case GAMEPAD_ENTRY_HAT:
                // One shared bit is enough, so a hat at 3, with two directions held, satisfies
                // mask 1 as well as mask 2.
                d = e.index >= 0 && e.index < hatCount && (hats[e.index] & e.hatMask) != 0 ? 1.0f : 0.0f;
                break;
            default:
                DebugConsole->Output("Unhandled pEntry->type (%d) in getMappedPadValueForMappingInput()\n", e.kind);
                continue;
        }
        float low = 0.0f, high = 1.0f;
        // The range follows the candidate that answered, not the target asked for, which is what
        // makes a negative half come out negative.
        RangeOf(which, &low, &high);
        return low + (high - low) * d;
    }
    // Reached when all candidates are unmapped or on the wrong side of their axis.
    return 0.0f;
}

void GamepadMapping_Apply(const GamepadMapping& mapping, CGamepad* pad, const float* axes, int32_t axisCount,
                          const float* buttons, int32_t buttonCount, const int32_t* hats, int32_t hatCount) {
    // A negative count would turn into a huge size, so it is treated as zero.
    std::vector<uint8_t> usedButtons(buttonCount > 0 ? buttonCount : 0), usedAxes(axisCount > 0 ? axisCount : 0);
    for (const GamepadMappingEntry& e : mapping.entries) {
        if (e.kind == GAMEPAD_ENTRY_BUTTON && e.index >= 0 && e.index < buttonCount) usedButtons[e.index] = 1;
        if (e.kind == GAMEPAD_ENTRY_AXIS && e.index >= 0 && e.index < axisCount) usedAxes[e.index] = 1;
    }
    std::vector<float> outButtons, outAxes;
    // Targets 0 to 15 become pad buttons of the same number, and "back" is appended next as button
    // 16.
    for (int32_t t = 0; t < 16; ++t)
        outButtons.push_back(
            GamepadMapping_TargetValue(mapping, t, axes, axisCount, buttons, buttonCount, hats, hatCount));
    outButtons.push_back(
        GamepadMapping_TargetValue(mapping, 28, axes, axisCount, buttons, buttonCount, hats, hatCount));
    // The four whole axes become pad axes 0 to 3, in this order.
    for (int32_t t : {16, 19, 22, 25})
        outAxes.push_back(GamepadMapping_TargetValue(mapping, t, axes, axisCount, buttons, buttonCount, hats, hatCount));
    // Unused raw buttons follow in raw order, so the mapped positions stay fixed. If 10 of 12 raw
    // buttons are used, the pad gets 17 + 2 = 19, the spare ones at 17 and 18.
    for (int32_t i = 0; i < buttonCount; ++i)
        if (!usedButtons[i]) outButtons.push_back(buttons[i]);
    for (int32_t i = 0; i < axisCount; ++i)
        if (!usedAxes[i]) outAxes.push_back(axes[i]);
    static_assert(kMappedButtons == 17 && kMappedAxes == 4);
    // Update receives bare pointers without counts, so the pad must have its new sizes first.
    pad->Resize(static_cast<int32_t>(outButtons.size()), static_cast<int32_t>(outAxes.size()));
    pad->Update(outButtons.data(), outAxes.data());
}
