// The targets of compiled code's with-statements: the eligible instances of
// a target, the id index that answers an instance id without the call, and
// whether an object index names an object. The object area installs its
// provider at start-up (WithTarget_InstallProvider,
// engine/object/with_target_install.h); until then, and in tests that install
// none, the null object answers: no object exists and no target is found.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

class ZMObjectBase;
// The id index of with-targets (engine/value/instance_id_view.h).
struct InstanceIdView;

class IWithTargetProvider {
public:
    // Eligible instances of a with-target, in the order they are met: -3 the
    // current room's active instances, 0..99999 an object index (instances of
    // the object and its descendants, deferred lists included), 100000+ an
    // instance id. Writes up to `capacity` of them into `out` and returns how
    // many there are.
    virtual int32_t CollectWithTargets(int32_t target, ZMObjectBase** out, int32_t capacity) = 0;
    // The id index CollectWithTargets reads for an instance id, when it
    // reads nothing else; null otherwise. Asked once, when the provider is
    // installed.
    virtual const InstanceIdView* IdView() = 0;
    // The object index names an object definition.
    virtual bool ObjectExists(int32_t objectIndex) = 0;

protected:
    ~IWithTargetProvider() = default;
};

// No objects: no target is found.
class CNullWithTargetProvider : public IWithTargetProvider {
public:
    int32_t CollectWithTargets(int32_t, ZMObjectBase**, int32_t) override { return 0; }
    const InstanceIdView* IdView() override { return nullptr; }
    bool ObjectExists(int32_t) override { return false; }
};

// The installed provider (the null object until one is installed).
IWithTargetProvider& WithTarget_Provider();
// Installs a provider (null: the null object) and returns the one before.
IWithTargetProvider* WithTarget_SetProvider(IWithTargetProvider* provider);
// True while the null object answers.
bool WithTarget_ProviderIsNull();
// The installed provider's id index (IdView), or null.
namespace with_target_provider_detail {
extern const InstanceIdView* g_idView;
}  // namespace with_target_provider_detail
inline const InstanceIdView* WithTarget_IdView() { return with_target_provider_detail::g_idView; }
