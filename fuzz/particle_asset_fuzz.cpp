// Fuzz target: the PSEM and PSYS chunk loaders. Input: a data file; its
// first PSEM and PSYS chunks (clamped to the file) are loaded in that order,
// then every system asset is instantiated and fired once into its system,
// and the systems are stepped a few times while they stay small.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/error.h"
#include "engine/physics/particle.h"
#include "engine/physics/particle_assets.h"
#include "engine/room/layer.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// The body of the first chunk with the tag, clamped to the file; null when none.
const uint8_t* FindChunk(const std::vector<uint8_t>& file, const char* tag, uint32_t* length) {
    size_t at = 8;
    while (at + 8 <= file.size()) {
        uint32_t size = 0;
        std::memcpy(&size, file.data() + at + 4, 4);
        const size_t body = at + 8;
        if (std::memcmp(file.data() + at, tag, 4) == 0) {
            *length = static_cast<uint32_t>(std::min<size_t>(size, file.size() - body));
            return file.data() + body;
        }
        if (size > file.size() - body) return nullptr;
        at = body + size;
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ErrorCaptureScope errors;
    Fuzz_Engine();
    std::vector<uint8_t> file(data, data + size);
    Fuzz_ResetAssets();
    Particle_FreeAll();
    const bool layers = Layer_SystemOn();
    Layer_SetSystemOn(true);
    uint32_t psemLength = 0, psysLength = 0;
    const uint8_t* psem = FindChunk(file, "PSEM", &psemLength);
    const uint8_t* psys = FindChunk(file, "PSYS", &psysLength);
    bool ok = psem && Particle_LoadEmitterAssets(psem, psemLength, file.data(), file.size());
    ok = ok && psys && Particle_LoadSystemAssets(psys, psysLength, file.data(), file.size());
    if (ok) {
        // A system may legitimately hold hundreds of thousands of particles;
        // stepping such a crowd tests speed, not parsing, so steps stop there.
        constexpr int32_t kSteppedParticles = 20000;
        for (int32_t asset = 0; asset < ParticleAsset_Count() && asset < 8; ++asset) {
            const int32_t system = ParticleSystem_CreateFromAsset(asset, -1, true, nullptr);
            ParticleSystem_BurstAsset(system, 10, 20, asset);
            for (int step = 0; step < 3 && ParticleSystem_CountParticles(system) <= kSteppedParticles; ++step)
                ParticleSystem_Update(system);
        }
    }
    Particle_FreeAll();
    ParticleAssets_Reset();
    Layer_SetSystemOn(layers);
    Fuzz_ResetAssets();
    Fuzz_Collect();
    return 0;
}
