// COggDecoder: an Ogg Vorbis stream decoded to 16-bit signed little-endian
// interleaved samples by the integer Vorbis decoder, from memory the caller
// keeps alive or from bytes it owns.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class COggDecoder {
public:
    COggDecoder();
    ~COggDecoder();
    COggDecoder(const COggDecoder&) = delete;
    COggDecoder& operator=(const COggDecoder&) = delete;

    // 0, or the decoder's (negative) result code. The memory must outlive
    // the decoder or the next Open.
    int OpenMemory(const uint8_t* data, uint32_t length);
    // Takes the bytes of a whole file.
    int OpenBytes(std::vector<uint8_t> bytes);
    bool IsOpen() const;
    void Clear();

    int32_t Channels() const;
    int32_t Rate() const;
    int64_t TotalSamples();  // -131 when unknown
    int64_t TotalMs();
    int64_t SamplePosition();
    int SeekSample(int64_t sample);
    int SeekMs(int64_t ms);
    int SeekRawEnd();
    // Decodes up to `bytes` bytes; the bytes written, 0 at the end, or a
    // negative result code.
    long Read(void* destination, int32_t bytes);

    struct Impl;  // the decoder state, defined beside the decoder calls

private:
    std::unique_ptr<Impl> m;
};

// The text of a decoder result code.
const char* Ogg_ErrorText(int code);
