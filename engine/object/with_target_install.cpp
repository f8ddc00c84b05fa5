// The live instances of a with-statement's target, as the object area
// answers them.
#include "engine/object/with_target_install.h"

#include "engine/code/with_target_provider.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/with_iteration.h"
#include "engine/value/instance_id_view.h"

namespace {

// The first instance id (below it: object indices and special targets).
constexpr int32_t kFirstInstanceId = 100000;

class CWithTargetProvider final : public IWithTargetProvider {
public:
    int32_t CollectWithTargets(int32_t target, ZMObjectBase** out, int32_t capacity) override {
        // An instance id names at most one instance: no walk.
        if (target >= kFirstInstanceId) {
            CInstance* found = nullptr;
            if (!InstanceIdView_FindLive(*InstanceHash_IdView(), target, &found)) {
                found = Instance_Find(target);
                if (found != nullptr && (found->m_kind != OBJECT_KIND_INSTANCE || !Instance_IsLive(found)))
                    found = nullptr;
            }
            if (found == nullptr) return 0;
            if (capacity > 0 && out != nullptr) out[0] = found;
            return 1;
        }
        return WithIterator::CollectLiveTargets(target, out, capacity);
    }
    const InstanceIdView* IdView() override { return InstanceHash_IdView(); }
    bool ObjectExists(int32_t objectIndex) override { return Object_Exists(objectIndex); }
};

CWithTargetProvider g_provider;

}  // namespace

IWithTargetProvider& WithTarget_EngineProvider() { return g_provider; }

void WithTarget_InstallProvider() { WithTarget_SetProvider(&g_provider); }
