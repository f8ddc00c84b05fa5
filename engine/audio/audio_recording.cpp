// Recording from capture devices through the platform audio layer.
#include "engine/audio/audio_recording.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/audio/al_context.h"
#include "engine/audio/al_device.h"
#include "engine/audio/audio_state.h"
#include "engine/core/console.h"
#include "engine/file/async_request.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/memory/ring_buffer.h"
#include "platform/audio/audio_device.h"

using namespace zmal;

namespace {

// A capture device: the platform delivers 16,000 Hz mono 16-bit samples into
// a ring of twice the 32,000 bytes asked for; the main thread reads it.
class ALCdevice_capture : public ALCdevice_struct {
public:
    // At 16,000 samples of 2 bytes a second, 64000 bytes hold two seconds of sound, which is how
    // long the main thread may stall before the ring is full.
    ALCdevice_capture() : m_ring(64000) {}
    // The capture is closed in the destructor's body, before the ring member is destroyed, because
    // Deliver writes to that ring.
    ~ALCdevice_capture() override { AudioCapture_Close(m_capture); }
    bool Open(const char* name) {
        // The platform layer keeps this object's address for its callback, so the device must not
        // move while open; its record holds it by pointer.
        m_capture = AudioCapture_Open(name, &ALCdevice_capture::Deliver, this);
        return m_capture != nullptr;
    }
    void CaptureStart() override { AudioCapture_SetRunning(m_capture, true); }
    void CaptureStop() override { AudioCapture_SetRunning(m_capture, false); }
    // The argument counts samples while the ring counts bytes, hence the factor 2. Recording_Tick
    // uses the result as a byte count.
    int32_t ReadCaptured(void* destination, int32_t samples) override {
        return m_ring.Read(destination, samples * 2);
    }
    int32_t CapturedCount() override { return m_ring.Available() / 2; }

private:
    // Called by the platform layer with new samples. It does no more than fill the ring, and
    // buffers and events are made later in Recording_Tick.
    static void Deliver(void* user, const int16_t* samples, int32_t count) {
        static_cast<ALCdevice_capture*>(user)->m_ring.Write(samples, count * 2);
    }

    RingBuffer m_ring;
    CAudioCapture* m_capture = nullptr;
};

// A new fast buffer holding the captured bytes, position 0: its index.
int32_t MakeRecordingBuffer(const uint8_t* bytes, int32_t size) {
    const int32_t index = Buffer_Create(size, BUFFER_FAST, 0);
    IBuffer* buffer = Buffer_Get(index);
    // Returns -1 when no buffer could be made, and that value then reaches the script in the
    // event.
    if (buffer == nullptr) return -1;
    std::memcpy(buffer->m_data, bytes, size_t(std::min(size, buffer->m_size)));
    buffer->m_usedSize = std::min(size, buffer->m_size);
    return index;
}

}  // namespace

// One recording in the table. Its position there is the number the script receives, so entries are
// emptied in place and not removed one by one.
struct SRecordingInfo {
    uint32_t rate = 16000;
    uint32_t format = AL_FORMAT_MONO16;
    std::string deviceName;
    bool active = false;
    std::unique_ptr<ALCdevice_capture> device;
};

// Refreshes the device list that the name lookup and Audio_StartRecording use. Until it has been
// called the list is empty and no recording can start.
int32_t Audio_GetRecorderCount() {
    AudioState& a = Audio_State();
    a.recordingDevices = AudioCapture_List();
    return int32_t(a.recordingDevices.size());
}

// The returned text belongs to the device list and is valid only until the list is refreshed.
const char* Audio_GetRecorderName(int32_t index) {
    const AudioState& a = Audio_State();
    return index >= 0 && size_t(index) < a.recordingDevices.size() ? a.recordingDevices[size_t(index)].c_str()
                                                                  : nullptr;
}

int32_t Audio_StartRecording(int32_t deviceIndex) {
    AudioState& a = Audio_State();
    if (deviceIndex < 0 || size_t(deviceIndex) > a.recordingDevices.size()) {
        DebugConsole->Output("audio_start_recording: device %d out of range\n", deviceIndex);
        return -1;
    }
    const char* name = Audio_GetRecorderName(deviceIndex);
    if (name == nullptr) {
        DebugConsole->Output("audio_start_recording: device %d not available\n", deviceIndex);
        return -1;
    }
    auto& table = a.recordings;
    // Recordings are matched by device name, not by index, because a refreshed list may put the
    // same device at another index.
    auto found = std::find_if(table.begin(), table.end(), [&](const auto& r) { return r && r->deviceName == name; });
    if (found == table.end()) {
        auto record = std::make_shared<SRecordingInfo>();
        auto device = std::make_unique<ALCdevice_capture>();
        // The device is opened before the table is touched, so a failure leaves no half-made entry
        // behind.
        if (!device->Open(name)) {
            DebugConsole->Output("audio_start_recording : Unable to open recording device '%s'\n", name);
            return -1;
        }
        record->device = std::move(device);
        record->deviceName = name;
        // An emptied slot is reused first: if recording 0 of three was stopped, the next one
        // becomes 0 and the others keep their numbers.
        auto empty = std::find_if(table.begin(), table.end(), [](const auto& r) { return !r; });
        if (empty == table.end()) empty = table.insert(table.end(), nullptr);
        *empty = std::move(record);
        found = empty;
    } else if ((*found)->active) {
        DebugConsole->Output("audio_start_recording: device %d already recording\n", deviceIndex);
        return -1;
    }
    (*found)->device->CaptureStart();
    (*found)->active = true;
    return int32_t(found - table.begin());
}

int32_t Audio_StopRecording(int32_t recordingIndex) {
    auto& table = Audio_State().recordings;
    if (recordingIndex < 0 || size_t(recordingIndex) >= table.size() || !table[size_t(recordingIndex)] ||
        !table[size_t(recordingIndex)]->active) {
        DebugConsole->Output("audio_stop_recording : recorder %d is not currently recording\n", recordingIndex);
        return -1;
    }
    // Capture stops before the record is released, which also closes the device. Samples not yet
    // collected by Recording_Tick are dropped with the ring.
    table[size_t(recordingIndex)]->device->CaptureStop();
    table[size_t(recordingIndex)].reset();
    return 0;
}

// Moves captured samples out of each active recording's ring into a new script buffer, announced
// by one event.
void Recording_Tick() {
    auto& table = Audio_State().recordings;
    for (size_t i = 0; i < table.size(); ++i) {
        SRecordingInfo* r = table[i].get();
        if (r == nullptr || !r->active) continue;
        const int32_t count = r->device->CapturedCount();
        // Waits for more than a tenth of a second of sound, so that events do not carry tiny
        // pieces. At 16,000 Hz, 1600 samples still wait, while 1601 are sent as 3202 bytes.
        if (float(count) / float(r->rate) <= 0.1f) continue;
        std::vector<uint8_t> bytes(size_t(count) * 2);
        const int32_t read = r->device->ReadCaptured(bytes.data(), count);
        // A negative read result is treated as no data, which keeps the size passed on from being
        // negative.
        const int32_t buffer = MakeRecordingBuffer(bytes.data(), std::max(read, 0));
        AsyncEventMap map;
        AsyncEventMap_AddReal(&map, "buffer_id", buffer);
        // The same number Audio_StartRecording returned, so the script can tell its recordings
        // apart.
        AsyncEventMap_AddReal(&map, "channel_index", double(i));
        AsyncEventMap_AddReal(&map, "data_len", read);
        Async_PostEvent(std::move(map), ASYNC_AUDIO_RECORDING);
    }
}

void Recording_StopAll() {
    auto& table = Audio_State().recordings;
    for (auto& r : table) {
        // Running devices are stopped first; clearing the table then drops its hold on the records
        // and makes earlier recording numbers invalid.
        if (r && r->active) r->device->CaptureStop();
    }
    table.clear();
}
