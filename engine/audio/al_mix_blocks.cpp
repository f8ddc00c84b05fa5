// The mixer's recorded output blocks for the debug overlay.
#include "engine/audio/al_mix_blocks.h"

#include "engine/memory/mutex.h"

namespace zmal {

namespace {

struct MixBlockList {
    Mutex lock{"ALC mix blocks"};
    std::vector<ALCmixBlock> slots;  // kept between clears, so the mixer rarely allocates
    int32_t count = 0;
};

// Never destroyed: a device thread may still mix while the process's exit
// handlers run.
MixBlockList& List() {
    static MixBlockList* const list = new MixBlockList;
    return *list;
}

}  // namespace

void ALC_RecordMixBlock(const float* samples, int32_t frames, int32_t channels) {
    if (samples == nullptr || frames <= 0 || channels <= 0) return;
    MixBlockList& list = List();
    if (!list.lock.TryLock()) return;
    if (list.count < ALC_MAX_MIX_BLOCKS) {
        if (static_cast<int32_t>(list.slots.size()) <= list.count) list.slots.resize(size_t(list.count) + 1);
        ALCmixBlock& block = list.slots[size_t(list.count)];
        block.samples.assign(samples, samples + size_t(frames) * size_t(channels));
        block.frames = frames;
        block.channels = channels;
        block.bytesPerSample = 4;
        ++list.count;
    }
    list.lock.Unlock();
}

void ALC_ClearMixBlocks() {
    MixBlockList& list = List();
    const MutexLock hold(list.lock);
    list.count = 0;
}

std::vector<ALCmixBlock> ALC_MixBlocks() {
    MixBlockList& list = List();
    const MutexLock hold(list.lock);
    return std::vector<ALCmixBlock>(list.slots.begin(), list.slots.begin() + list.count);
}

}  // namespace zmal
