// Video files decoded on a thread of their own: pictures converted to RGBA and
// sound resampled to 16-bit interleaved stereo, handed to the main thread by
// presentation time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct MediaInfo {
    int32_t width = 0;  // of the video stream as the file declares it
    int32_t height = 0;
    int64_t durationUs = 0;  // 0 when unknown
    bool seekable = false;
    bool hasAudio = false;
    int32_t audioRate = 0;  // sample rate of the sound handed out (stereo, 16-bit)
};

struct MediaFrame {
    std::vector<uint8_t> rgba;  // width x height x 4, top row first
    int32_t width = 0;
    int32_t height = 0;
    int64_t timeUs = 0;
};

struct MediaAudio {
    std::vector<int16_t> samples;  // interleaved left, right
    int64_t timeUs = 0;
};

// Largest picture side accepted; larger streams are refused before anything
// is allocated for them.
constexpr int32_t MEDIA_MAX_SIDE = 8192;

class CMediaDecoder {
public:
    // Opens the file or URL and starts decoding; null with `error` set when it
    // cannot be read or holds no video stream.
    static std::unique_ptr<CMediaDecoder> Open(const char* url, std::string* error);
    ~CMediaDecoder();
    CMediaDecoder(const CMediaDecoder&) = delete;
    CMediaDecoder& operator=(const CMediaDecoder&) = delete;

    const MediaInfo& Info() const;
    // The latest decoded picture due at `timeUs` (earlier ones are dropped);
    // false when none is due yet.
    bool TakeFrame(int64_t timeUs, MediaFrame* frame);
    // The oldest decoded block of sound; false when none is waiting.
    bool TakeAudio(MediaAudio* audio);
    // Restarts decoding at `timeUs`; pictures and sound decoded before are dropped.
    void Seek(int64_t timeUs);
    // True once the whole file has been decoded and every picture taken.
    bool Finished();
    // True when reading the file failed part-way.
    bool Failed();
    // Blocks until a picture at or after `timeUs` is waiting, the queue of
    // pictures is full, or decoding has ended or failed.
    void WaitForFrame(int64_t timeUs);

    struct Impl;

private:
    explicit CMediaDecoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// Writes a short video for tests and tools: one picture of each colour
// (0xRRGGBB) at `fps`, with a sine tone of `toneHz` (0: no sound track) in a
// Matroska file. False with `error` set when no encoder is available.
bool Media_WriteTestVideo(const char* path, const std::vector<uint32_t>& colours, int32_t width, int32_t height,
                          int32_t fps, int32_t toneHz, std::string* error);
