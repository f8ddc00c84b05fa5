// Save-slot files that do not read whole: the check, the words and the kept copy.
#include "game/save/slot_damage.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <span>
#include <string>
#include <unordered_set>

#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/save_ini.h"
#include "game/save/slot_keys.h"

namespace save {
namespace {

// buffer_read's type for a text that ends at a zero byte or the buffer's end.
constexpr int32_t kBufferString = 11;
// The kept names tried: ".damaged", ".damaged2" ... ".damaged<kKeptNamesTried>".
constexpr int32_t kKeptNamesTried = 99;

void AddFamily(std::vector<std::string>* keys, const char* prefix, int32_t high, int32_t low) {
    for (int32_t i = high; i >= low; --i) keys->push_back(Key(prefix, i));
}

void AddGroup(std::vector<std::string>* keys, std::span<const slot_keys::Key> group) {
    for (const slot_keys::Key& k : group) {
        if (k.family < 0)
            keys->push_back(k.key);
        else
            AddFamily(keys, k.key, k.family, k.low);
    }
}

// The keys in the order scr_ini_save writes them, leaving out the stage name
// and the stage tables.
std::vector<std::string> EveryWrite() {
    std::vector<std::string> keys = {"plin", "tcs", "base", "stcr", "imod", "cccimin", "ccciix1", "iix2", "iis1",
                                     "iis2"};
    AddFamily(&keys, "iSho", 80, 1);
    for (int32_t i = 123; i >= 0; --i)
        for (int32_t c : {4, 3, 2, 0}) keys.push_back(Key("idat", i, std::string("x").append(std::to_string(c)).c_str()));
    for (int32_t i = 82; i >= 0; --i) {
        keys.push_back(Key("pstoo", i));
        keys.push_back(Key("psto", i));
    }
    keys.push_back("ngp");
    AddGroup(&keys, slot_keys::Progress());
    AddGroup(&keys, slot_keys::Character());
    keys.insert(keys.end(), {"btss1", "btss0"});
    AddGroup(&keys, slot_keys::Modes());
    keys.insert(keys.end(), {"pon1", "pon0", "poh1", "poh0"});
    AddGroup(&keys, slot_keys::Place());
    keys.insert(keys.end(), {"hmrt", "fmod"});
    AddGroup(&keys, slot_keys::Records());
    AddFamily(&keys, "tcsa", 2, 0);
    keys.insert(keys.end(), {"nSta1", "nSta2", "nSta3", "nSta4"});
    return keys;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The keys of the slot file are words of letters, digits and '_'.
bool IsKeyText(std::string_view key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// Control characters (a tab aside) are no part of any value the game writes.
bool IsValueText(std::string_view value) {
    return std::none_of(value.begin(), value.end(), [](char c) {
        return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F;
    });
}

// A key line "key=value": the key, or an empty view when the line does not
// read whole (no '=', no key of the file's kind, no value, a control
// character, or a quote left open).
std::string_view KeyOfLine(std::string_view line) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    if (!IsKeyText(key) || value.empty() || !IsValueText(value)) return {};
    if (value.front() == '"' || value.front() == '\'') {
        if (value.find(value.front(), 1) == std::string_view::npos) return {};
    }
    return key;
}

// The save folder prefix and the name, as scr_ini_xopen opens it.
CValue InFolder(ScriptFrame& frame, const CValue& name) {
    return FolderPrefix(frame) + frame.call(fn_string, name);
}

}  // namespace

const std::vector<std::string>& SlotKeys_EveryWrite() {
    static const std::vector<std::string> keys = EveryWrite();
    return keys;
}

SlotDamage SlotDamage_OfText(std::string_view text) {
    SlotDamage damage;
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::unordered_set<std::string_view> keys;
    bool inSlot = false;
    bool inSection = false;
    int32_t number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        ++number;
        bool whole = true;
        if (line.find('\0') != std::string_view::npos) {
            whole = false;
        } else if (line.empty() || line.front() == ';' || line.front() == '#') {
        } else if (line.front() == '[') {
            const size_t close = line.find(']');
            whole = close != std::string_view::npos;
            if (whole) {
                inSection = true;
                inSlot = line.substr(1, close - 1) == slot_keys::kSection;
            }
        } else {
            const std::string_view key = KeyOfLine(line);
            whole = !key.empty() && inSection;
            if (whole && inSlot) keys.insert(key);
        }
        if (!whole && damage.badLine == 0) damage.badLine = number;
    }
    damage.keysRead = keys.size();
    for (const std::string& key : SlotKeys_EveryWrite())
        if (keys.count(key) == 0) ++damage.missingKeys;
    damage.damaged = damage.badLine > 0 || damage.missingKeys > 0;
    return damage;
}

SlotDamage SlotDamage_OfFile(ScriptFrame& frame, const CValue& name) {
    const CValue path = InFolder(frame, name);
    if (!frame.call(fn_file_exists, path).truth()) return {};
    const CValue buffer = frame.call(fn_buffer_load, path);
    if (buffer.real() < 0) {
        // There and unreadable: nothing of it reads.
        SlotDamage unreadable = SlotDamage_OfText("");
        unreadable.badLine = 1;
        return unreadable;
    }
    const int64_t size = frame.call(fn_buffer_get_size, buffer).toInt64();
    std::string text;
    if (size > 0) {
        const CValue read = frame.call(fn_buffer_read, buffer, kBufferString);
        if (read.isString()) text = read.text();
        // A zero byte ends the text early: the rest is kept as such a byte, a
        // line that does not read.
        if (static_cast<int64_t>(text.size()) < size) text.push_back('\0');
    }
    frame.call(fn_buffer_delete, buffer);
    return SlotDamage_OfText(text);
}

CValue SlotDamage_KeptName(ScriptFrame& frame, const CValue& name) {
    const CValue base = frame.call(fn_string, name) + CValue(".damaged");
    CValue kept = base;
    for (int32_t n = 2; n <= kKeptNamesTried && frame.call(fn_file_exists, InFolder(frame, kept)).truth(); ++n)
        kept = base + frame.call(fn_string, n);
    return kept;
}

bool SlotDamage_KeepBeforeSave(ScriptFrame& frame, const CValue& name) {
    if (!SlotDamage_OfFile(frame, name).damaged) return true;
    const CValue kept = SlotDamage_KeptName(frame, name);
    if (frame.call(fn_file_exists, InFolder(frame, kept)).truth() ||
        !frame.call(fn_file_rename, InFolder(frame, name), InFolder(frame, kept)).truth()) {
        frame.call(fn_show_debug_message,
                   CValue("-> SAVE SLOT FILE ") + name + CValue(" IS DAMAGED AND COULD NOT BE KEPT: NOT WRITTEN OVER"));
        return false;
    }
    frame.call(fn_show_debug_message, CValue("-> SAVE SLOT FILE ") + name + CValue(" IS DAMAGED, KEPT AS ") + kept);
    return true;
}

SlotDamageWords SlotDamage_Words(const SlotDamage& damage, int32_t slot, const std::string& keptName) {
    SlotDamageWords words;
    std::string why;
    if (damage.badLine > 0)
        why = "LINE " + std::to_string(damage.badLine) + " CANNOT BE READ";
    else if (damage.keysRead == 0)
        why = "IT HOLDS NOTHING";
    else
        why = "PART OF IT IS MISSING";
    words.what = "SLOT " + std::to_string(slot) + " SAVE FILE IS DAMAGED: " + why;
    words.kept = "SAVING KEEPS IT AS " + keptName;
    return words;
}

}  // namespace save
