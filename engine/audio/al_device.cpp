// Output devices: speaker layouts and pan tables, the null device and its
// mixing thread, and the choice between the system device and the null one.
#include "engine/audio/al_device.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/al_mixer.h"
#include "engine/audio/al_system_device.h"
#include "engine/core/process.h"
#include "engine/core/timing.h"
#include "engine/core/console.h"
#include "engine/memory/thread.h"

namespace zmal {

namespace {

// Turns a sample format into a speaker layout and opens, runs and closes the output device that
// uses it. SpeakerSetup places the speakers on a circle, fills the 512-row pan table from their
// angles, then calls the device's channel ordering. PanAngleIndex in al_gains.cpp picks rows from
// that table, so RowDirection must stay its inverse. The layout has to be complete before
// StartThread, since blocks may be mixed from then on.
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

struct Speaker {
    int32_t kind;
    float degrees;
};

// The panning circle of a format (ascending angles) and whether it has an LFE.
std::vector<Speaker> Circle(uint32_t format, int32_t* channels, bool* lfe) {
    *lfe = false;
    // Angles are degrees, 0 ahead and positive to the right. They must ascend because SpeakerSetup
    // pairs each entry with the next.
    switch (format) {
    case AL_FORMAT_MONO8: case AL_FORMAT_MONO16: case AL_FORMAT_MONO_FLOAT32:
        *channels = 1;
        return {{SPEAKER_FRONT_CENTRE, 0}};
    case AL_FORMAT_STEREO8: case AL_FORMAT_STEREO16: case AL_FORMAT_STEREO_FLOAT32:
        *channels = 2;
        return {{SPEAKER_FRONT_LEFT, -90}, {SPEAKER_FRONT_RIGHT, 90}};
    case AL_FORMAT_QUAD8: case AL_FORMAT_QUAD16: case AL_FORMAT_QUAD32:
        *channels = 4;
        return {{SPEAKER_BACK_LEFT, -135}, {SPEAKER_FRONT_LEFT, -45}, {SPEAKER_FRONT_RIGHT, 45},
                {SPEAKER_BACK_RIGHT, 135}};
    case AL_FORMAT_51CHN8: case AL_FORMAT_51CHN16: case AL_FORMAT_51CHN32:
        *channels = 6;
        *lfe = true;
        return {{SPEAKER_BACK_LEFT, -110}, {SPEAKER_FRONT_LEFT, -30}, {SPEAKER_FRONT_CENTRE, 0},
                {SPEAKER_FRONT_RIGHT, 30}, {SPEAKER_BACK_RIGHT, 110}};
    case AL_FORMAT_61CHN8: case AL_FORMAT_61CHN16: case AL_FORMAT_61CHN32:
        *channels = 7;
        *lfe = true;
        return {{SPEAKER_SIDE_LEFT, -90}, {SPEAKER_FRONT_LEFT, -30}, {SPEAKER_FRONT_CENTRE, 0},
                {SPEAKER_FRONT_RIGHT, 30}, {SPEAKER_SIDE_RIGHT, 90}, {SPEAKER_BACK_CENTRE, 180}};
    case AL_FORMAT_71CHN8: case AL_FORMAT_71CHN16: case AL_FORMAT_71CHN32:
        *channels = 8;
        *lfe = true;
        return {{SPEAKER_BACK_LEFT, -150}, {SPEAKER_SIDE_LEFT, -90}, {SPEAKER_FRONT_LEFT, -30},
                {SPEAKER_FRONT_CENTRE, 0}, {SPEAKER_FRONT_RIGHT, 30}, {SPEAKER_SIDE_RIGHT, 90},
                {SPEAKER_BACK_RIGHT, 150}};
    default: return {};
    }
}

// Returns the angle in radians for pan row r, a quarter turn per 128 rows: 0 ahead, 128 right, 256
// behind, 384 left. Row 64 gives atan(64 / 64), 45 degrees; row 320 gives 45 - 180 = -135. The
// divisor is at least 1 in each quarter.
float RowDirection(int32_t r) {
    if (r < 128) return std::atan(float(r) / float(128 - r));
    if (r < 256) return std::atan(float(r - 128) / float(256 - r)) + kHalfPi;
    if (r < 384) return std::atan(float(r - 256) / float(384 - r)) - kPi;
    return std::atan(float(r - 384) / float(512 - r)) - kHalfPi;
}

// The null device: mixes whole blocks at the device's pace; the mix plays
// nowhere, so it is never converted to the device's format.
class ALCdevice_null : public ALCdevice_struct {
public:
    ~ALCdevice_null() override {
        // The thread works on this object, so it must end before the members are destroyed.
        RequestThreadStop();
        m_thread.Wait();
    }
    void StartThread() override {
        m_thread.Start(&ALCdevice_null::Body, this, "ALCdevice_null thread", 1);
    }
    void RequestThreadStop() override { m_thread.RequestStop(); }

private:
    static int64_t Body(Thread* thread) {
        auto* device = static_cast<ALCdevice_null*>(thread->userData);
        // t0 marks the time already covered by mixed blocks. It advances by block lengths, not to
        // the current time, so a late wake-up is caught up and the remainder carries over.
        int64_t t0 = Timing_GetTimeUs();
        while (!thread->StopRequested()) {
            int32_t due = NullDevice_BlocksDue(Timing_GetTimeUs() - t0, device->sampleRate, device->blockFrames);
            if (due == 0) {
                Thread_Sleep(1);
                continue;
            }
            for (; due > 0; --due) {
                MixSourcesBlock(device, nullptr, device->blockFrames);
                AdvanceSourcePositions(device, device->blockFrames);
                t0 += int64_t(device->blockFrames) * 1000000 / device->sampleRate;
            }
        }
        return 0;
    }

    Thread m_thread;
};

}  // namespace

// Replaces the circle order with a fixed one per channel count. The pan table is indexed by
// speaker kind, not by channel, so reordering leaves it valid.
void ALCdevice_struct::SetChannelOrder() {
    static const int32_t kQuad[] = {0, 1, 4, 5};
    static const int32_t k51[] = {0, 1, 2, 3, 4, 5};
    static const int32_t k61[] = {0, 1, 2, 3, 6, 7, 8};
    static const int32_t k71[] = {0, 1, 2, 3, 4, 5, 7, 8};
    const int32_t* order = nullptr;
    int32_t count = 0;
    switch (AL_FormatChannels(format)) {
    case 1: channelKinds[0] = SPEAKER_FRONT_CENTRE; return;
    case 2: return;  // kept from the layout
    case 4: order = kQuad; count = 4; break;
    case 6: order = k51; count = 6; break;
    case 7: order = k61; count = 7; break;
    case 8: order = k71; count = 8; break;
    default: return;
    }
    std::fill(channelKinds, channelKinds + 9, 0);
    std::copy(order, order + count, channelKinds);
}

void SpeakerSetup(ALCdevice_struct* device) {
    int32_t channels = device->channelCount;
    bool lfe = false;
    const std::vector<Speaker> circle = Circle(device->format, &channels, &lfe);
    if (circle.empty()) return;
    device->channelCount = channels;
    std::fill(device->channelKinds, device->channelKinds + 9, 0);
    for (size_t i = 0; i < circle.size(); ++i) device->channelKinds[i] = circle[i].kind;
    // The LFE is not on the circle, so its pan column stays zero; ComputeSourceGains gives it the
    // unpanned gain.
    if (lfe) device->channelKinds[circle.size()] = SPEAKER_LFE;
    const size_t m = circle.size();
    std::vector<float> a(m);
    for (size_t i = 0; i < m; ++i) a[i] = float(circle[i].degrees) * (kPi / 180.0f);
    for (int32_t r = 0; r < 512; ++r) {
        float* row = device->pan[r];
        std::fill(row, row + 9, 0.0f);
        // With one speaker the wrap-around step would write cos and then sin into the same slot.
        if (m == 1) {
            row[circle[0].kind] = 1.0f;
            continue;
        }
        const float c = RowDirection(r);
        bool placed = false;
        for (size_t i = 0; i + 1 < m; ++i) {
            if (a[i] <= c && c < a[i + 1]) {
                // p runs from 0 to 90 degrees across the gap, so the squared gains sum to 1.
                // Stereo row 64 is 45 degrees: p = 135 / 180 * 90 = 67.5, giving left 0.383 and
                // right 0.924.
                const float p = (c - a[i]) * kHalfPi / (a[i + 1] - a[i]);
                row[circle[i].kind] = std::cos(p);
                row[circle[i + 1].kind] = std::sin(p);
                placed = true;
                break;
            }
        }
        if (!placed) {
            // The remaining directions lie between the last speaker and the first, round the back.
            // Adding a full turn makes that gap continuous: stereo row 256 goes from -180 to 180,
            // and p = 45 shares it equally.
            const float c2 = c < a[0] ? c + kTwoPi : c;
            const float p = (c2 - a[m - 1]) * kHalfPi / (a[0] + kTwoPi - a[m - 1]);
            row[circle[m - 1].kind] = std::cos(p);
            row[circle[0].kind] = std::sin(p);
        }
    }
    device->SetChannelOrder();
}

int32_t NullDevice_BlocksDue(int64_t elapsedUs, int32_t sampleRate, int32_t blockFrames) {
    if (elapsedUs <= 0 || sampleRate <= 0 || blockFrames <= 0) return 0;
    // Only whole blocks count: at 48000 Hz, 33333 us is 1599 frames and gives 0 blocks of 1600,
    // while 33334 us gives 1.
    return int32_t(elapsedUs * sampleRate / 1000000 / blockFrames);
}

ALCdevice_struct* ALC_NewNullDevice() { return new ALCdevice_null(); }

ALCdevice_struct* OpenAudioDevice() {
    // A headless run never opens the system's device.
    ALCdevice_struct* system = Process_Settings().headless ? nullptr : ALC_OpenSystemDevice();
    if (ALCdevice_struct* device = system) {
        SpeakerSetup(device);
        device->Start();
        device->StartThread();
        return device;
    }
    // A headless run also comes through here, so the message does not prove that opening failed.
    ReleaseConsole->Output("Could not initialize audio output device.  Falling back to use dummy output.\n");
    ALCdevice_struct* device = ALC_NewNullDevice();
    device->OpenPlayback("null");
    SpeakerSetup(device);
    device->Start();
    device->StartThread();
    return device;
}

bool alcCloseDevice(ALCdevice_struct* device) {
    if (device == nullptr) return true;
    // This only asks the thread to stop; for the null device, the destructor run by delete waits
    // for it.
    device->RequestThreadStop();
    device->Stop();
    delete device;
    return true;
}

}  // namespace zmal
