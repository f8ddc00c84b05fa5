// The value area's one reset.
#include "engine/memory/memory_manager.h"
#include "engine/value/instance.h"
#include "engine/value/js_call.h"
#include "engine/value/object_base.h"
#include "engine/value/shared_text.h"
#include "engine/value/slot_layout.h"
#include "engine/value/text.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

// Lets the parts of the value area free their storage while the shared ValueState still points at
// it, and only then overwrites that state with its defaults.
void Value_ResetState() {
    ValueState& s = Value_State();
    JS_ClearException();
    InstanceSet_Clear();
    ScratchAlloc_FreeAll();
    SharedText_Clear();
    MemoryManager::Free(s.toText.visited);
    Variable_FreeTables();
    // Variable_FreeTables leaves the name format alone, so it is restored separately.
    Variable_SetNameFormat(kVariableCurrentNameFormat);
    ZMObjectBase_FreePools();
    SlotLayout_RetireAll();
    s = ValueState{};
    ArrayOwner_Set(0);
}
