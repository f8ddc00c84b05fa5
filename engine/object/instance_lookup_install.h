// The object area's answer to the instance lookup of the code below it
// (engine/code/instance_lookup_provider.h). InstanceLookup_InstallProvider
// installs it at start-up.
#pragma once

class IInstanceLookupProvider;

IInstanceLookupProvider& InstanceLookup_EngineProvider();
void InstanceLookup_InstallProvider();
