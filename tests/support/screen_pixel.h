// Reads one pixel of the frame's screen target back through a staging copy.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/graphics/device.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/vertex_builder.h"

// RGBA bytes (red lowest) of pixel (x, y) of the screen target, which the
// frame draws into; the batch is flushed first.
inline uint32_t ScreenTargetPixel(int x, int y) {
    VertexBuilder_Flush();
    IGpuTexture2D* back = GR_Gpu_DeviceTexture(GR_ScreenTarget());
    GpuTexture2DDesc desc;
    desc.width = desc.height = 1;
    desc.format = back->Desc().format;
    desc.usage = GpuUsage::Staging;
    desc.cpuAccessFlags = GPU_CPU_ACCESS_READ;
    GpuRef<IGpuTexture2D> staging;
    EXPECT_TRUE(Gpu_Succeeded(GR_Gpu_Device()->CreateTexture2D(desc, nullptr, &staging)));
    GpuBox box;
    box.left = static_cast<uint32_t>(x);
    box.top = static_cast<uint32_t>(y);
    box.right = box.left + 1;
    box.bottom = box.top + 1;
    GR_Gpu_Context()->CopySubresourceRegion(staging.Get(), 0, 0, 0, 0, back, 0, &box);
    GpuMappedSubresource mapped;
    EXPECT_TRUE(Gpu_Succeeded(GR_Gpu_Context()->Map(staging.Get(), 0, GpuMap::Read, 0, &mapped)));
    const uint8_t* p = static_cast<const uint8_t*>(mapped.data);
    uint32_t rgba = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
    if (desc.format == GpuFormat::B8G8R8A8_Unorm) rgba = p[2] | p[1] << 8 | p[0] << 16 | static_cast<uint32_t>(p[3]) << 24;
    GR_Gpu_Context()->Unmap(staging.Get(), 0);
    return rgba;
}
