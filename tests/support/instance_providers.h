// Test helper: the providers through which the instances reach the areas
// above them, substituted together for a scope: each area's own answer, the
// null objects, or only the asset area's sprites and skeletal states with no
// instance code behind the records.
#pragma once

#include "engine/assets/skeleton_provider_install.h"
#include "engine/assets/sprite_facts_install.h"
#include "engine/code/instance_lookup_provider.h"
#include "engine/code/managed_lock_provider.h"
#include "engine/code/sprite_facts_provider.h"
#include "engine/code/with_target_provider.h"
#include "engine/core/provider.h"
#include "engine/graphics/graphics_facts_install.h"
#include "engine/net/rollback/managed_lock_install.h"
#include "engine/object/instance_lookup_install.h"
#include "engine/object/instance_record_install.h"
#include "engine/object/skeleton_provider.h"
#include "engine/object/with_target_install.h"
#include "engine/room/current_room_install.h"
#include "engine/value/current_room_provider.h"
#include "engine/value/graphics_facts_provider.h"
#include "engine/value/instance_record_provider.h"

// Who answers: every area itself; nobody; the asset area alone.
enum class InstanceSide { kProgram, kNone, kAssetsOnly };

class InstanceProvidersScope {
public:
    explicit InstanceProvidersScope(InstanceSide side)
        : m_record(InstanceRecord_SetProvider, Program(side) ? &InstanceRecord_EngineProvider() : nullptr),
          m_lookup(InstanceLookup_SetProvider, Program(side) ? &InstanceLookup_EngineProvider() : nullptr),
          m_withTargets(WithTarget_SetProvider, Program(side) ? &WithTarget_EngineProvider() : nullptr),
          m_graphics(GraphicsFacts_SetProvider, Program(side) ? &GraphicsFacts_EngineProvider() : nullptr),
          m_room(CurrentRoom_SetProvider, Program(side) ? &CurrentRoom_EngineProvider() : nullptr),
          m_lock(ManagedLock_SetProvider, Program(side) ? &ManagedLock_EngineProvider() : nullptr),
          m_sprites(SpriteFacts_SetProvider, side != InstanceSide::kNone ? &SpriteFacts_EngineProvider() : nullptr),
          m_skeletons(Skeleton_SetProvider, side != InstanceSide::kNone ? &Skeleton_EngineProvider() : nullptr) {}

private:
    static bool Program(InstanceSide side) { return side == InstanceSide::kProgram; }
    ProviderScope<IInstanceRecordProvider> m_record;
    ProviderScope<IInstanceLookupProvider> m_lookup;
    ProviderScope<IWithTargetProvider> m_withTargets;
    ProviderScope<IGraphicsFactsProvider> m_graphics;
    ProviderScope<ICurrentRoomProvider> m_room;
    ProviderScope<IManagedLockProvider> m_lock;
    ProviderScope<ISpriteFactsProvider> m_sprites;
    ProviderScope<ISkeletonProvider> m_skeletons;
};
