// The host's message pumps as the core's pump provider.
#include "engine/host/pump_provider_install.h"

#include "engine/core/process_services.h"
#include "engine/core/pump_provider.h"
#include "engine/host/message_proc.h"

namespace {

// Has no state of its own; both methods only forward to the host's pumps.
class CEnginePumpProvider : public IPumpProvider {
public:
    void PumpWindow() override { Window_PumpMessages(); }
    void PumpMessages() override { Runner_ProcessMessages(); }
};

// Lives at file scope, because Pump_SetProvider is given its address.
CEnginePumpProvider g_provider;

}  // namespace

IPumpProvider& Pump_EngineProvider() { return g_provider; }

void Pump_InstallProvider() { Pump_SetProvider(&g_provider); }
