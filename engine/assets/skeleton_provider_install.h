// The asset area's answer to the skeletal states of instances
// (engine/object/skeleton_provider.h). Skeleton_InstallProvider installs it
// at start-up.
#pragma once

class ISkeletonProvider;

ISkeletonProvider& Skeleton_EngineProvider();
void Skeleton_InstallProvider();
