// The host's message pumps as the core's pump provider (engine/core/pump_provider.h).
#pragma once

class IPumpProvider;

// The pumps of the program: the window's message pump (Window_PumpMessages)
// and, for a precise sleep's spin, Runner_ProcessMessages.
IPumpProvider& Pump_EngineProvider();
// Installs it (the start-up).
void Pump_InstallProvider();
