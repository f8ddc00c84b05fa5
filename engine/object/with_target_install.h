// The object area's answer to the with-targets of compiled code
// (engine/code/with_target_provider.h). WithTarget_InstallProvider installs
// it at start-up.
#pragma once

class IWithTargetProvider;

IWithTargetProvider& WithTarget_EngineProvider();
void WithTarget_InstallProvider();
