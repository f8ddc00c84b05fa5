// COggDecoder over the integer Vorbis decoder's vorbisfile interface, reading
// from memory through the decoder's callbacks.
#include "engine/audio/ogg_decoder.h"

#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cstring>

// Decodes Vorbis from a memory range by acting as the library's data source. The Impl is handed to
// the library as the callbacks' source pointer, and the read, seek and tell callbacks move
// `position` within `data` and `length`. Either Open method first clears the old stream, then sets
// the range and opens it; `open` records success and guards every later library call. The Impl
// lives on the heap, so the address the library keeps stays valid for the decoder's lifetime.
struct COggDecoder::Impl {
    OggVorbis_File file{};
    bool open = false;
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    uint32_t position = 0;
    std::vector<uint8_t> owned;
};

namespace {

size_t ReadCallback(void* destination, size_t size, size_t count, void* source) {
    auto* m = static_cast<COggDecoder::Impl*>(source);
    const uint64_t want = uint64_t(size) * count;
    // Cut to what is left: with length 100 and position 90, a request for 4096 gives 10 bytes. The
    // seek callback keeps `position` at or below `length`, so the subtraction cannot wrap. At the
    // end the result is 0, which the library takes as end of data.
    const uint32_t n = uint32_t(std::min<uint64_t>(want, m->length - m->position));
    if (n > 0) std::memcpy(destination, m->data + m->position, n);
    m->position += n;
    return n;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<COggDecoder::Impl*>(source);
    int64_t target;
    switch (whence) {
    case SEEK_SET: target = offset; break;
    case SEEK_CUR: target = int64_t(m->position) + offset; break;
    case SEEK_END: target = int64_t(m->length) + offset; break;
    default: return -1;
    }
    if (target < 0) return -1;
    // A target equal to `length` is valid, as the library seeks to the end to learn the size.
    // Anything beyond it parks the position at the end and fails.
    if (target > int64_t(m->length)) {
        m->position = m->length;
        return -1;
    }
    m->position = uint32_t(target);
    return 0;
}

// There is no handle to close: the bytes belong to the caller or to `owned`.
int CloseCallback(void*) { return 0; }
long TellCallback(void* source) { return long(static_cast<COggDecoder::Impl*>(source)->position); }

}  // namespace

COggDecoder::COggDecoder() : m(std::make_unique<Impl>()) {}
COggDecoder::~COggDecoder() { Clear(); }

namespace {

int OpenCallbacks(COggDecoder::Impl* m) {
    const ov_callbacks callbacks{ReadCallback, SeekCallback, CloseCallback, TellCallback};
    const int result = ov_open_callbacks(m, &m->file, nullptr, 0, callbacks);
    // After a failed open this stays false, so Clear does not call ov_clear on the file.
    m->open = result == 0;
    return result;
}

}  // namespace

int COggDecoder::OpenMemory(const uint8_t* data, uint32_t length) {
    // The old stream is torn down while its bytes are still in place. This also sets the position
    // back to 0, which the read callback relies on.
    Clear();
    m->data = data;
    // A null pointer gets length 0, so the read callback never copies from it.
    m->length = data != nullptr ? length : 0;
    return OpenCallbacks(m.get());
}

int COggDecoder::OpenBytes(std::vector<uint8_t> bytes) {
    Clear();
    m->owned = std::move(bytes);
    // Taken after the move, so it points into the vector that this object keeps.
    m->data = m->owned.data();
    m->length = uint32_t(std::min<size_t>(m->owned.size(), UINT32_MAX));
    return OpenCallbacks(m.get());
}

bool COggDecoder::IsOpen() const { return m->open; }

void COggDecoder::Clear() {
    // The library's state goes first, before the memory it reads from is released.
    if (m->open) ov_clear(&m->file);
    m->open = false;
    m->owned.clear();
    m->data = nullptr;
    m->length = 0;
    m->position = 0;
}

int32_t COggDecoder::Channels() const {
    // Link -1 means the current section, so a chained stream may report a different format as
    // decoding moves on.
    vorbis_info* info = m->open ? ov_info(&m->file, -1) : nullptr;
    return info != nullptr ? info->channels : 0;
}

int32_t COggDecoder::Rate() const {
    vorbis_info* info = m->open ? ov_info(&m->file, -1) : nullptr;
    return info != nullptr ? int32_t(info->rate) : 0;
}

int64_t COggDecoder::TotalSamples() { return m->open ? ov_pcm_total(&m->file, -1) : OV_EINVAL; }
// The integer decoder counts time in whole milliseconds, so times pass through here and in SeekMs
// without conversion.
int64_t COggDecoder::TotalMs() { return m->open ? ov_time_total(&m->file, -1) : OV_EINVAL; }
int64_t COggDecoder::SamplePosition() { return m->open ? ov_pcm_tell(&m->file) : 0; }
int COggDecoder::SeekSample(int64_t sample) { return m->open ? ov_pcm_seek(&m->file, sample) : OV_EINVAL; }
int COggDecoder::SeekMs(int64_t ms) { return m->open ? ov_time_seek(&m->file, ms) : OV_EINVAL; }
int COggDecoder::SeekRawEnd() { return m->open ? ov_raw_seek(&m->file, ov_raw_total(&m->file, -1)) : OV_EINVAL; }

long COggDecoder::Read(void* destination, int32_t bytes) {
    if (!m->open) return OV_EINVAL;
    int section = 0;
    // One call may give fewer bytes than asked for, even in mid-stream, so a caller filling a
    // buffer has to loop until 0 or a negative code. The section number is dropped.
    return ov_read(&m->file, static_cast<char*>(destination), bytes, &section);
}

const char* Ogg_ErrorText(int code) {
    switch (code) {
    case -1: return "The call returned a 'false' status.";
    case -3:
        return "There was an interruption in the data (one of: garbage between pages, loss of sync followed by "
               "recapture, or a corrupt page)";
    case -128: return "A read from media returned an error.";
    case -129: return "Internal logic fault; indicates a bug or heap/stack corruption.";
    case -130: return "The bitstream makes use of a feature not implemented in this library version.";
    case -131: return "Invalid argument value.";
    case -132: return "Bitstream/page/packet is not Vorbis data.";
    case -133: return "Invalid Vorbis bitstream header.";
    case -134: return "Vorbis version mismatch.";
    case -135: return "Packet data submitted to vorbis_synthesis is not audio data.";
    case -136: return "Invalid packet submitted to vorbis_synthesis.";
    case -137:
        return "Invalid stream section supplied to libvorbis/libvorbisfile, or the requested link is corrupt.";
    case -138: return "Bitstream is not seekable.";
    default: return "Unknown return/error code.";
    }
}
