// Fuzz target: the PSEM and PSYS chunk loaders. Input: a data file; its
// first PSEM and PSYS chunks (clamped to the file) are loaded in that order,
// then the system assets are instantiated and fired once into their systems,
// and the systems are stepped a few times, while the particles stay few.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/error.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_assets.h"
#include "engine/physics/physics_state.h"
#include "engine/room/layer/layer.h"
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
    Physics_ResetState();
    const bool layers = Layer_SystemOn();
    Layer_SetSystemOn(true);
    uint32_t psemLength = 0, psysLength = 0;
    const uint8_t* psem = FindChunk(file, "PSEM", &psemLength);
    const uint8_t* psys = FindChunk(file, "PSYS", &psysLength);
    bool ok = psem && Particle_LoadEmitterAssets(psem, psemLength, file.data(), file.size());
    ok = ok && psys && Particle_LoadSystemAssets(psys, psysLength, file.data(), file.size());
    if (ok) {
        // A system may legitimately hold hundreds of thousands of particles
        // (up to its cap); making and stepping such crowds tests speed, not
        // parsing. So a system is burst again and stepped only while it is
        // small, and no further system is made once the ones made hold that
        // many: at most one crowd at the cap is made per input.
        constexpr int32_t kCrowd = 20000;
        int64_t made = 0;
        for (int32_t asset = 0; asset < ParticleAsset_Count() && asset < 8 && made <= kCrowd; ++asset) {
            const int32_t system = ParticleSystem_CreateFromAsset(asset, -1, true, nullptr);
            if (ParticleSystem_CountParticles(system) <= kCrowd) ParticleSystem_BurstAsset(system, 10, 20, asset);
            for (int step = 0; step < 3 && ParticleSystem_CountParticles(system) <= kCrowd; ++step)
                ParticleSystem_Update(system);
            made += ParticleSystem_CountParticles(system);
        }
    }
    Physics_ResetState();
    Layer_SetSystemOn(layers);
    Fuzz_ResetAssets();
    Fuzz_Collect();
    return 0;
}
