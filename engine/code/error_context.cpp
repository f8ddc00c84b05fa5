// Error context globals and the name look-ups of error texts.
#include "engine/code/error_context.h"

#include "engine/code/code_state.h"
#include "engine/code/instance_lookup_provider.h"

ErrorEventContext& Error_Context() { return Code_State().errorContext; }

const char* Error_ObjectName(int32_t objectIndex) {
    const char* name = InstanceLookup_Provider().ObjectName(objectIndex);
    return name != nullptr ? name : "<undefined>";
}
