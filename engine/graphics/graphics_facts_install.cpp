// The drawing depth, the device's sample counts, the application surface
// and the shader being reported, as the drawing area answers them.
#include "engine/graphics/graphics_facts_install.h"

#include "engine/graphics/device.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/vertex_state.h"
#include "engine/value/graphics_facts_provider.h"
#include "platform/gpu/gpu_device.h"

namespace {

class CGraphicsFactsProvider final : public IGraphicsFactsProvider {
public:
    float DrawingDepth() override { return GR_GetDepth(); }
    // display_aa: the sample counts (2, 4, 8, 16) the device can render the
    // back-buffer format with; 0 without a device.
    int32_t DisplayAAMask() override {
        IGpuDevice* device = GR_Gpu_Device();
        if (device == nullptr) return 0;
        int32_t mask = 0;
        for (uint32_t count = 2; count <= 16; count *= 2) {
            uint32_t levels = 0;
            if (device->CheckMultisampleQualityLevels(GpuFormat::R8G8B8A8_Unorm, count, &levels) == GPU_OK &&
                levels > 0) {
                mask |= static_cast<int32_t>(count);
            }
        }
        return mask;
    }
    int32_t ApplicationSurface() override { return Surface_ApplicationId(); }
    const char* CompilingShader(bool* fragment) override { return Shader_ReportingName(fragment); }
};

CGraphicsFactsProvider g_provider;

}  // namespace

IGraphicsFactsProvider& GraphicsFacts_EngineProvider() { return g_provider; }

void GraphicsFacts_InstallProvider() { GraphicsFacts_SetProvider(&g_provider); }
