// Save-slot files that do not read whole: the check of a slot file's text
// (every line one that the ini reader takes whole, every key that each slot
// save writes present), the plain words the slot screen shows for a damaged
// file, and the damaged file kept beside its slot before a save replaces it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/code/script_api.h"

namespace save {

// What the check found in a slot file's text.
struct SlotDamage {
    bool damaged = false;
    int32_t badLine = 0;     // the first line that does not read whole (from 1), 0 when every line does
    size_t missingKeys = 0;  // keys every slot save writes that the text lacks
    size_t keysRead = 0;     // keys the text holds
};

// The keys that every slot save writes, whatever the state (the stage tables
// and the stage name are written only at times, and are not among them).
const std::vector<std::string>& SlotKeys_EveryWrite();

// Checks a slot file's text. A line reads whole when it is blank, a comment
// (';' or '#'), a section header "[name]", or, inside a section, a key of
// letters, digits and '_' with '=' and a value free of control characters
// whose opening quote is closed on the same line.
SlotDamage SlotDamage_OfText(std::string_view text);

// The slot file `name` in the save folder: its damage, nothing when there is
// no such file.
SlotDamage SlotDamage_OfFile(ScriptFrame& frame, const CValue& name);

// The name a damaged slot file is kept under beside its slot: `name` and
// ".damaged", then ".damaged2" and on while that name is taken.
CValue SlotDamage_KeptName(ScriptFrame& frame, const CValue& name);

// Before a save writes the slot file `name`: a damaged file is renamed to its
// kept name (told on the console). False when a damaged file could not be
// kept, so the save must not write over it.
bool SlotDamage_KeepBeforeSave(ScriptFrame& frame, const CValue& name);

// The two lines the slot screen shows for a damaged slot file.
struct SlotDamageWords {
    std::string what;  // "SLOT 2 SAVE FILE IS DAMAGED: IT ENDS EARLY"
    std::string kept;  // "SAVING KEEPS IT AS VANSTORY2.TLK.DAMAGED"
};
SlotDamageWords SlotDamage_Words(const SlotDamage& damage, int32_t slot, const std::string& keptName);

}  // namespace save
