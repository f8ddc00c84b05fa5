// The object area's answer to the instance record's binding and teardown
// (engine/value/instance_record_provider.h). InstanceRecord_InstallProvider
// installs it at start-up.
#pragma once

class IInstanceRecordProvider;

IInstanceRecordProvider& InstanceRecord_EngineProvider();
void InstanceRecord_InstallProvider();
