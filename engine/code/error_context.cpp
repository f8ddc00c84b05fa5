// Error context globals and the name look-ups of error texts.
#include "engine/code/error_context.h"

#include "engine/value/instance_provider.h"

namespace {
ErrorEventContext g_context;
}  // namespace

ErrorEventContext& Error_Context() { return g_context; }

const char* Error_ObjectName(int32_t objectIndex) {
    const char* name = Instance_Provider().ObjectName(objectIndex);
    return name != nullptr ? name : "<undefined>";
}
