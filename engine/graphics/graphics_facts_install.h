// The drawing area's answer to what the code below it reads of it
// (engine/value/graphics_facts_provider.h). GraphicsFacts_InstallProvider
// installs it at start-up.
#pragma once

class IGraphicsFactsProvider;

IGraphicsFactsProvider& GraphicsFacts_EngineProvider();
void GraphicsFacts_InstallProvider();
