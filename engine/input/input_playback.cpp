// Recording the frame input state, saving it compressed and playing it back.
#include "engine/input/input_playback.h"

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/input/input_state.h"

#include "engine/core/file_areas.h"
#include "engine/core/console.h"
#include "engine/core/random.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/file/async_request.h"
#include "engine/file/file_bytes.h"

namespace {

// Records the frame's input state as a flat run of 32-bit values and later writes those values
// back over the live state. Recording goes through StartRecording, one RecordFrame per step and
// Save; playback goes through Load, StartPlayback and one PlayFrame per step. InputPlayback_Step
// picks between the two from flags in Input_State().playback, where both buffers also live.
// AppendFrame, ApplyFrame and FrameSize must agree on one layout, as a frame carries no lengths or
// marks of its own.
constexpr int32_t kAsyncSystemEvent = 75;
// Position x and y, last and current button, three flags for each of the 5 buttons and two wheel
// flags: 4 + 15 + 2 = 21. Must change together with AppendFrame.
constexpr int32_t kDeviceValues = 21;
// Last and current key, three flags for each of the 256 keys and three totals: 2 + 768 + 3 = 773.
constexpr int32_t kKeyboardValues = 773;
// Largest decompressed recording accepted (about 21 hours of keyboard frames at 60 per second).
constexpr size_t kMaxPlaybackBytes = 256u * 1024u * 1024u;
// Version, seed and index, then 16 state words and the reserved value come before the count, which
// puts it at byte 80. InputPlayback_Save writes there.
constexpr int32_t kFrameCountOffset = 4 * (3 + 16 + 1);

using PlaybackState = InputState::Playback;

PlaybackState& Playback() { return Input_State().playback; }

// Copies the value in the machine's own byte order, and FrameReader reads it back the same way.
void Put(std::vector<uint8_t>& out, int32_t v) {
    uint8_t bytes[4];
    std::memcpy(bytes, &v, 4);
    out.insert(out.end(), bytes, bytes + 4);
}

// The flag for all devices wins if both mouse flags are set.
int32_t DevicesOf(int32_t flags) {
    if (flags & INPUT_PLAYBACK_MOUSE_ALL) return IO_DEVICES;
    return (flags & INPUT_PLAYBACK_MOUSE0) ? 1 : 0;
}

// Device 0 with the keyboard takes 4 * (21 + 773) = 3176 bytes, the keyboard alone 3092. With
// neither kind of flag the size is 0, which Load and PlayFrame treat as a case of its own.
size_t FrameSize(int32_t flags) {
    return 4u * (DevicesOf(flags) * kDeviceValues + ((flags & INPUT_PLAYBACK_KEYBOARD) ? kKeyboardValues : 0));
}

// The order of the values is the file format: held, released, pressed for each button and key. A
// change here needs the same change in ApplyFrame and the two counts above, or each later value is
// read from the wrong place.
void AppendFrame(std::vector<uint8_t>& out, int32_t flags) {
    const IOFrameState& f = IO_Frame();
    for (int32_t d = 0; d < DevicesOf(flags); ++d) {
        Put(out, f.deviceX[d]);
        Put(out, f.deviceY[d]);
        Put(out, f.lastButton[d]);
        Put(out, f.currentButton[d]);
        for (int32_t b = 0; b < IO_BUTTONS; ++b) {
            Put(out, f.buttonHeld[d][b]);
            Put(out, f.buttonReleased[d][b]);
            Put(out, f.buttonPressed[d][b]);
        }
        Put(out, f.wheelUp[d]);
        Put(out, f.wheelDown[d]);
    }
    if (!(flags & INPUT_PLAYBACK_KEYBOARD)) return;
    Put(out, f.lastKey);
    Put(out, f.currentKey);
    for (int32_t k = 0; k < IO_KEYS; ++k) {
        Put(out, f.keyHeld[k]);
        Put(out, f.keyReleased[k]);
        Put(out, f.keyPressed[k]);
    }
    Put(out, f.anyPressed);
    Put(out, f.anyReleased);
    Put(out, f.anyHeld);
}

// Reads 32-bit values from bytes whose length the caller checked.
class FrameReader {
public:
    explicit FrameReader(const uint8_t* p) : m_p(p) {}
    // Copied with memcpy because frames follow a text of any length, so the values need not be
    // aligned.
    int32_t Int() {
        int32_t v;
        std::memcpy(&v, m_p, 4);
        m_p += 4;
        return v;
    }
    // Makes each nonzero value 1, so a flag from a file can't bring an odd value into the frame
    // state.
    uint8_t Flag() { return Int() != 0 ? 1 : 0; }

private:
    const uint8_t* m_p;
};

// Overwrites only what was recorded. Devices and keys that the flags leave out keep their live
// state during playback.
void ApplyFrame(const uint8_t* bytes, int32_t flags) {
    IOFrameState& f = IO_Frame();
    FrameReader r(bytes);
    for (int32_t d = 0; d < DevicesOf(flags); ++d) {
        f.deviceX[d] = r.Int();
        f.deviceY[d] = r.Int();
        f.lastButton[d] = r.Int();
        f.currentButton[d] = r.Int();
        for (int32_t b = 0; b < IO_BUTTONS; ++b) {
            f.buttonHeld[d][b] = r.Flag();
            f.buttonReleased[d][b] = r.Flag();
            f.buttonPressed[d][b] = r.Flag();
        }
        f.wheelUp[d] = r.Flag();
        f.wheelDown[d] = r.Flag();
    }
    if (!(flags & INPUT_PLAYBACK_KEYBOARD)) return;
    f.lastKey = r.Int();
    f.currentKey = r.Int();
    for (int32_t k = 0; k < IO_KEYS; ++k) {
        f.keyHeld[k] = r.Flag();
        f.keyReleased[k] = r.Flag();
        f.keyPressed[k] = r.Flag();
    }
    f.anyPressed = r.Flag();
    f.anyReleased = r.Flag();
    f.anyHeld = r.Flag();
}

bool Compress(const std::vector<uint8_t>& in, std::vector<uint8_t>* out) {
    // The buffer is first sized for the worst case; compress2 then sets size to the bytes really
    // used, and the second resize cuts the rest.
    uLongf size = compressBound(static_cast<uLong>(in.size()));
    out->resize(size);
    if (compress2(out->data(), &size, in.data(), static_cast<uLong>(in.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    out->resize(size);
    return true;
}

bool Decompress(const std::vector<uint8_t>& in, std::vector<uint8_t>* out) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    out->clear();
    uint8_t chunk[16384];
    int status = Z_OK;
    // The unpacked size is not known beforehand, so output is collected in chunks until the stream
    // ends or fails.
    while (status == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out->insert(out->end(), chunk, chunk + (sizeof chunk - z.avail_out));
        // Checked after each chunk, so a small file that unpacks to a huge size is stopped at most
        // one chunk past the limit. The status only serves to end the loop as a failure.
        if (out->size() > kMaxPlaybackBytes) status = Z_MEM_ERROR;
        // With the input used up and room left in the chunk, inflate has nothing more to give, yet
        // the end of the stream was not seen.
        if (status == Z_OK && z.avail_in == 0 && z.avail_out != 0) status = Z_DATA_ERROR;  // cut short
    }
    // Reached after errors as well, since the loop is left by status or break and not by return;
    // zlib's memory is freed either way.
    inflateEnd(&z);
    return status == Z_STREAM_END;
}

// Stops a damaged playback: nothing of the bad frame is applied and the
// frame state is left clear.
void StopDamaged(const char* why) {
    DebugConsole->Output("Input playback is damaged (%s); playback stopped\n", why);
    Playback().playing = false;
    Playback().hasPlayback = false;
    Playback().playback.clear();
    IO_Clear();
    // Starts at device 1; device 0 is left to IO_Clear.
    for (int32_t d = 1; d < IO_DEVICES; ++d) IO_ClearMouseDevice(d);
}

}  // namespace

void InputPlayback_StartRecording(int32_t flags) {
    if (Playback().playing) return DebugConsole->Output("Input already playing back, can't record\n");
    if (Playback().recording) return DebugConsole->Output("Input already recording, can't record\n");
    // A recording that has not been saved still holds the buffer, so a new one can't overwrite it.
    if (Playback().hasRecord) return DebugConsole->Output("Record buffer already set, can't record\n");
    Playback().hasRecord = true;
    Playback().record.clear();
    Playback().record.reserve(1024);
    Playback().recording = true;
    Playback().flags = flags;
    Playback().frameCount = 0;
    std::vector<uint8_t>& out = Playback().record;
    // The header is 22 values, 88 bytes: version, seed, index, 16 state words, reserved, frame
    // count and flags. InputPlayback_Load reads them in this order.
    Put(out, INPUT_PLAYBACK_VERSION);
    // The random generator's seed, index and 16 state words, so that playback
    // draws the same numbers.
    RandomState random;
    Random_GetState(&random);
    Put(out, static_cast<int32_t>(random.seed));
    Put(out, static_cast<int32_t>(random.index));
    for (uint32_t word : random.state) Put(out, static_cast<int32_t>(word));
    Put(out, Playback().reserved);
    Put(out, 0);  // frame count, filled in when saving
    Put(out, flags);
    out.insert(out.end(), Playback().text.begin(), Playback().text.end());
    // The zero marks the end of the text; Load searches for it to find where the frames begin.
    out.push_back(0);
    Playback().currentFrame = 0;
}

void InputPlayback_RecordFrame() {
    if (!Playback().recording) return DebugConsole->Output("Not recording, can't record frame\n");
    if (!Playback().hasRecord) return DebugConsole->Output("Unable to find RecordBuffer, can't record frame\n");
    ++Playback().frameCount;
    ++Playback().currentFrame;
    AppendFrame(Playback().record, Playback().flags);
}

void InputPlayback_Save(const char* name) {
    // Recording ends here even if one of the steps below fails.
    Playback().recording = false;
    if (!Playback().hasRecord) return DebugConsole->Output("Unable to find RecordBuffer, can't save recording\n");
    // The count is known only now. The header is in place whenever hasRecord is set, so the offset
    // lies inside the buffer.
    std::memcpy(Playback().record.data() + kFrameCountOffset, &Playback().frameCount, 4);
    std::vector<uint8_t> packed;
    if (!Compress(Playback().record, &packed)) return DebugConsole->Output("Unable to Compress buffer\n");
    std::string path;
    // On failure the record stays, so the save can be tried again under another name; until one
    // succeeds, no new recording starts.
    if (name == nullptr || !OSFile_MapSave(name, &path) || !File_WriteAtomically(path, packed.data(), packed.size())) {
        DebugConsole->Output("Unable to save input recording %s\n", name != nullptr ? name : "");
        return;
    }
    Playback().hasRecord = false;
    Playback().record.clear();
}

// Reads everything into local variables and checks it first. The random generator and the playback
// state change only after the last check, so a bad file leaves both as they were.
void InputPlayback_Load(const char* name) {
    std::string path;
    std::vector<uint8_t> bytes;
    // A file in the bundle is taken before one of the same name in the save area.
    const bool found = name != nullptr && ((OSFile_BundleExists(name) && OSFile_MapBundle(name, &path)) ||
                                           (OSFile_SaveExists(name) && OSFile_MapSave(name, &path)));
    if (!found || !File_ReadBytes(path, &bytes))
        return DebugConsole->Output("Unable to load file unable to playback input %s\n", name != nullptr ? name : "");
    std::vector<uint8_t> data;
    if (!Decompress(bytes, &data)) return DebugConsole->Output("Unable to decompress input playback %s\n", name);
    constexpr size_t kHeader = 4 * (1 + 18 + 1 + 1 + 1);
    // Covers the fixed 88 bytes, as FrameReader does not check lengths itself.
    if (data.size() < kHeader) return DebugConsole->Output("Input playback %s is too short\n", name);
    FrameReader r(data.data());
    const int32_t version = r.Int();
    if (version != INPUT_PLAYBACK_VERSION)
        return DebugConsole->Output("Version mismatch in input playback %d to %d \n", version, INPUT_PLAYBACK_VERSION);
    RandomState random;
    random.seed = static_cast<uint32_t>(r.Int());
    random.index = static_cast<uint32_t>(r.Int());
    for (uint32_t& word : random.state) word = static_cast<uint32_t>(r.Int());
    r.Int();  // reserved
    const int32_t frames = r.Int();
    const int32_t flags = r.Int();
    const void* end = std::memchr(data.data() + kHeader, 0, data.size() - kHeader);
    if (end == nullptr) return DebugConsole->Output("Input playback %s is too short\n", name);
    const size_t textEnd = static_cast<const uint8_t*>(end) - data.data();
    const size_t frameBytes = FrameSize(flags);
    // Divides instead of multiplying, so a huge frame count can't overflow. With 3092-byte frames
    // and 10000 bytes after the text, 3 frames pass and 4 are refused. Frames of size 0 are
    // accepted only with a count of 0, which also avoids dividing by zero.
    if (frames < 0 || (frameBytes == 0 && frames != 0) ||
        (frameBytes != 0 && static_cast<size_t>(frames) > (data.size() - textEnd - 1) / frameBytes))
        return DebugConsole->Output("Input playback %s is too short for %d frames\n", name, frames);
    Random_SetState(random);
    // Has to be copied before data is moved away below.
    Playback().text.assign(reinterpret_cast<const char*>(data.data()) + kHeader, textEnd - kHeader);
    Playback().frameCount = frames;
    Playback().flags = flags;
    Playback().playback = std::move(data);
    // Cuts off bytes after the last counted frame, so the read position meets the buffer's end
    // exactly when the frames are used up. With a text of no characters the first frame starts at
    // byte 89.
    Playback().playback.resize(textEnd + 1 + frameBytes * static_cast<size_t>(frames));
    Playback().readPosition = textEnd + 1;
    Playback().hasPlayback = true;
    Playback().currentFrame = 0;
    DebugConsole->Output("Found input playback of %d frames \n", frames);
}

void InputPlayback_StartPlayback() {
    if (Playback().playing) return DebugConsole->Output("Input already playing back\n");
    if (Playback().recording) return DebugConsole->Output("Input already recording, can't playback\n");
    Playback().playing = true;
}

void InputPlayback_PlayFrame() {
    if (Playback().recording) return DebugConsole->Output("Recording, can't playback frame\n");
    if (!Playback().hasPlayback) return DebugConsole->Output("Unable to find PlayBuffer, can't playback frame\n");
    const size_t size = FrameSize(Playback().flags);
    // The end is noticed on the step after the last frame, so that frame stays in effect for its
    // whole step. Scripts learn of it through the posted event.
    if (Playback().readPosition >= Playback().playback.size()) {
        DebugConsole->Output("Ending playback as we have reached the end of the buffer %d\n",
                             static_cast<int>(Playback().playback.size()));
        Playback().playing = false;
        AsyncEventMap map;
        AsyncEventMap_AddText(&map, "type", "ReplayPlaybackStopped");
        Async_PostEvent(std::move(map), kAsyncSystemEvent);
        return;
    }
    // Checked before anything is applied, so a frame is written whole or not at all.
    if (size == 0 || Playback().playback.size() - Playback().readPosition < size) return StopDamaged("frame cut short");
    ++Playback().currentFrame;
    ApplyFrame(Playback().playback.data() + Playback().readPosition, Playback().flags);
    Playback().readPosition += size;
}

// Meant to run once per frame; with both flags off it does nothing, and recording takes precedence
// over playing.
void InputPlayback_Step() {
    if (Playback().recording) InputPlayback_RecordFrame();
    else if (Playback().playing) InputPlayback_PlayFrame();
}

bool InputPlayback_IsRecording() { return Playback().recording; }
bool InputPlayback_IsPlaying() { return Playback().playing; }
// Counts the frames recorded so far or, after a load, those in the loaded file.
int32_t InputPlayback_FrameCount() { return Playback().frameCount; }
// The size before compression, header included; 0 again after a successful save.
int32_t InputPlayback_RecordedSize() { return static_cast<int32_t>(Playback().record.size()); }
void InputPlayback_Reset() { Playback() = PlaybackState{}; }
