// Format helpers of the GPU layer and the back end in use.
#include "platform/gpu/gpu_device.h"

#include <memory>

#include "platform/gpu/gl/gl_system.h"
#include "platform/gpu/recording/recording_gpu.h"

// Answers size and layout questions about pixel formats, checks views against textures, and
// chooses the back end that makes devices. Row pitch and row count build on the bytes-per-pixel
// table and the block test, so a new format must be right in both. Two globals hold the back end:
// an installed one wins, otherwise an automatic one is made on first need and kept. Nothing here
// locks.
uint32_t GpuFormat_BytesPerPixel(GpuFormat format) {
    switch (format) {
        case GpuFormat::R32G32B32A32_Float: return 16;
        case GpuFormat::R32G32B32_Float: return 12;
        case GpuFormat::R16G16B16A16_Float: return 8;
        case GpuFormat::R32G32_Float: return 8;
        case GpuFormat::R8G8B8A8_Unorm:
        case GpuFormat::R8G8B8A8_Uint:
        case GpuFormat::R32_Float:
        case GpuFormat::D24_Unorm_S8_Uint:
        case GpuFormat::B8G8R8A8_Unorm: return 4;
        case GpuFormat::R8G8_Unorm:
        case GpuFormat::R16_Float:
        case GpuFormat::B4G4R4A4_Unorm: return 2;
        case GpuFormat::R8_Unorm: return 1;
        case GpuFormat::BC1_Unorm: return 8;
        case GpuFormat::BC2_Unorm:
        case GpuFormat::BC3_Unorm: return 16;
        case GpuFormat::Unknown: return 0;
    }
    return 0;
}

bool GpuFormat_IsBlockCompressed(GpuFormat format) {
    return format == GpuFormat::BC1_Unorm || format == GpuFormat::BC2_Unorm || format == GpuFormat::BC3_Unorm;
}

uint32_t GpuFormat_RowPitch(GpuFormat format, uint32_t width) {
    // Rounds up to whole blocks: BC1 at width 5 gives (5 + 3) / 4 = 2 blocks, 16 bytes.
    if (GpuFormat_IsBlockCompressed(format)) return ((width + 3) / 4) * GpuFormat_BytesPerPixel(format);
    return width * GpuFormat_BytesPerPixel(format);
}

uint32_t GpuFormat_RowCount(GpuFormat format, uint32_t height) {
    return GpuFormat_IsBlockCompressed(format) ? (height + 3) / 4 : height;
}

bool GpuView_Fits(const GpuTexture2DDesc& texture, GpuViewDimension dimension, GpuFormat format, uint32_t mip) {
    // A sample count of 0 or 1 both count as single-sampled.
    const GpuViewDimension expected = texture.sampleCount > 1 ? GpuViewDimension::Texture2DMS : GpuViewDimension::Texture2D;
    if (dimension != expected) return false;
    if (format != GpuFormat::Unknown && format != texture.format) return false;
    // With 4 levels, mips 0 to 3 fit; an unresolved mipLevels of 0 (full chain) would refuse every
    // mip.
    return mip < texture.mipLevels;
}

namespace {
// Not owned, so it must outlive its installation.
IGpuSystem* g_installed = nullptr;
std::unique_ptr<IGpuSystem> g_automatic;

std::unique_ptr<IGpuSystem> MakeAutomatic() {
    if (GlSystem_Available()) return GlSystem_Create();
    return std::make_unique<CRecordingGpuSystem>();
}
}  // namespace

IGpuSystem& GpuSystem_Get() {
    if (g_installed != nullptr) return *g_installed;
    if (!g_automatic) g_automatic = MakeAutomatic();
    return *g_automatic;
}

// Leaves the automatic back end alive, so passing null later returns to the same instance.
IGpuSystem* GpuSystem_Set(IGpuSystem* system) {
    IGpuSystem* previous = g_installed;
    g_installed = system;
    return previous;
}

const char* GpuSystem_AutomaticName() {
    // Ignores any installed back end, and may create the automatic one just to name it.
    if (!g_automatic) g_automatic = MakeAutomatic();
    return g_automatic->Name();
}

GpuResult Gpu_CreateDevice(GpuDriverType driverType, uint32_t flags, const GpuFeatureLevel* levels,
                           uint32_t levelCount, GpuRef<IGpuDevice>* device, GpuFeatureLevel* level,
                           GpuRef<IGpuContext>* context) {
    return GpuSystem_Get().CreateDevice(driverType, flags, levels, levelCount, device, level, context);
}
