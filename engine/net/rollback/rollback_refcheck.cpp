// Reference check of the persistent managed instances: warns about every
// instance reference that the next saved state would turn into undefined.
#include <unordered_set>
#include <vector>

#include "engine/core/console.h"
#include "engine/memory/hash_map.h"
#include "engine/net/rollback/rollback_game.h"
#include "engine/net/rollback/rollback_state.h"
#include "engine/object/instance.h"
#include "engine/value/object_base.h"
#include "engine/value/variable_names.h"

namespace {

// Walks the variables of each persistent managed instance, through nested arrays and objects, and
// prints a console warning for a reference whose id is not among the managed instances. The
// constructor collects all ids before the first CheckInstance, since a reference may point to an
// instance later in the list. CheckVariables hands values to CheckValue, which calls back into it
// for nested objects. The visited set lasts for the whole check, so data shared by two instances
// is walked once.
class ReferenceCheck {
public:
    explicit ReferenceCheck(const std::vector<CInstance*>& instances) {
        for (CInstance* instance : instances) m_live.insert(instance->m_id);
    }

    void CheckInstance(CInstance* instance) {
        m_current = instance;
        CheckVariables(instance);
    }

private:
    void CheckVariables(ZMObjectBase* object) {
        if (object->m_yyvars) {
            for (uint32_t id = 0; id < object->m_capacity; ++id) {
                if (RValue_Kind(&object->m_yyvars[id]) != VALUE_UNSET) CheckValue(static_cast<int32_t>(id), &object->m_yyvars[id]);
            }
        }
        if (object->m_yyvarsMap) {
            // The map is copied to a list first, so the recursive checks run after ForEach has
            // returned and not inside its callback.
            std::vector<std::pair<int32_t, RValue*>> entries;
            object->m_yyvarsMap->ForEach([&](const CVarMap::Element& e) { entries.emplace_back(e.k, e.v); });
            for (const auto& [id, value] : entries)
                if (value && RValue_Kind(value) != VALUE_UNSET) CheckValue(id, value);
        }
    }

    void CheckValue(int32_t id, const RValue* value) {
        switch (RValue_Kind(value)) {
            case VALUE_ARRAY: {
                RefArray* array = value->arr;
                // Marking the array before its elements are read ends the walk of an array that
                // contains itself.
                if (!array || !m_visited.insert(array->m_wrapper ? static_cast<const void*>(array->m_wrapper)
                                                                 : static_cast<const void*>(array)).second) {
                    return;
                }
                // Elements keep the id of the variable holding the outermost array, so a warning
                // can name it at any array depth.
                for (int32_t i = 0; i < array->m_length; ++i) CheckValue(id, &array->m_elements[i]);
                return;
            }
            case VALUE_OBJECT: {
                ZMObjectBase* object = value->obj;
                // Other instances are not entered from here; a persistent one gets its own
                // CheckInstance call.
                if (!object || object->m_kind == OBJECT_KIND_INSTANCE || object == m_current) return;
                if (!m_visited.insert(object).second) return;
                CheckVariables(object);
                return;
            }
            case VALUE_REF: {
                // Only the low 32 bits are compared with the ids: 0x00000001000186A5 gives 100005.
                const auto target = static_cast<int32_t>(value->v64 & 0xFFFFFFFF);
                if (m_live.count(target)) return;
                const char* name = Variable_GetName(nullptr, id);
                DebugConsole->Output(
                    "Warning! Object referenced in variable '%s' does not exist in the current room. Likely caused by "
                    "creating the object in a different room. This reference will be replaced with 'undefined' in "
                    "Rollback state.\n",
                    name ? name : "");
                return;
            }
            default: return;
        }
    }

    std::unordered_set<const void*> m_visited;
    std::unordered_set<int32_t> m_live;
    CInstance* m_current = nullptr;
};

}  // namespace

void Rollback_CheckManagedInstances() {
    const std::vector<CInstance*> instances = Rollback::ManagedInstances();
    ReferenceCheck check(instances);
    for (CInstance* instance : instances) {
        // Instances that are not persistent still count as valid targets, but their own variables
        // are not walked.
        if (instance->m_instanceFlags & INSTANCE_FLAG_PERSISTENT) check.CheckInstance(instance);
    }
}
