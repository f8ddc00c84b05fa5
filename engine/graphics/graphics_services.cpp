// The record of calls into the graphics areas built beside the drawing core.
#include "engine/graphics/graphics_services.h"

namespace {
GraphicsServices g_services;
}

GraphicsServices& GR_Services() { return g_services; }
void GR_ResetServices() { g_services = GraphicsServices(); }
