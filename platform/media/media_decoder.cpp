// FFmpeg demuxing and decoding of one video file on its own thread.
#include "platform/media/media_decoder.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

// Decodes one media file on a worker thread and hands pictures and sound to the caller through two
// queues. Open prepares the FFmpeg state on the calling thread and only then starts Run, which
// reads packets and passes them to Drain for decoding, conversion and queueing. From then on the
// worker alone touches the FFmpeg contexts, while the public methods work on the queues and flags
// under one mutex. A seek is a request left for the worker, and a generation counter discards
// results that were being made when it arrived.
constexpr size_t kMaxQueuedFrames = 8;
constexpr int64_t kMaxQueuedAudioUs = 4000000;
constexpr size_t kConvertSlack = 4096;

// The log level is a process-wide FFmpeg setting, so it is set once however many decoders are
// opened, even from several threads.
void QuietLogs() {
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_level(AV_LOG_QUIET);
        avformat_network_init();
    });
}

// Rescales a stream timestamp to microseconds: pts 40 in a 1/1000 base gives 40000. A missing
// timestamp becomes 0, so such a picture is due at once.
int64_t ToUs(int64_t pts, AVRational base) {
    if (pts == AV_NOPTS_VALUE) return 0;
    return av_rescale_q(pts, base, AVRational{1, 1000000});
}

}  // namespace

struct CMediaDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoIndex = -1;
    int audioIndex = -1;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* decoded = nullptr;
    MediaInfo info;

    // Guards the queues and the flags down to generation. It is not held while reading, decoding
    // or converting, so the caller never waits for those.
    std::mutex lock;
    // Shared by both sides: the worker waits on it for room, a seek or stop, and WaitForFrame
    // waits on it for pictures. That is why notify_all is used.
    std::condition_variable changed;
    std::deque<MediaFrame> frames;
    std::deque<MediaAudio> sound;
    int64_t soundUs = 0;  // length of the queued sound
    bool stop = false;
    bool endOfFile = false;
    bool failed = false;
    bool seekPending = false;
    int64_t seekUs = 0;
    int64_t dropBeforeUs = 0;  // sound that ends before this is dropped after a seek
    uint64_t generation = 0;   // moves on at each seek; work of an older one is discarded
    std::thread thread;

    ~Impl() {
        {
            // Setting stop under the lock keeps the worker from missing it between testing its
            // condition and going to sleep.
            std::lock_guard<std::mutex> guard(lock);
            stop = true;
        }
        changed.notify_all();
        // The join must come before the frees, as the worker uses these contexts until Run
        // returns. After a failed Open no thread was started, so there is nothing to join.
        if (thread.joinable()) thread.join();
        sws_freeContext(scaler);
        swr_free(&resampler);
        av_frame_free(&decoded);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        avformat_close_input(&format);
    }

    bool OpenCodec(int index, AVCodecContext** out) {
        const AVCodecParameters* parameters = format->streams[index]->codecpar;
        const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
        if (codec == nullptr) return false;
        AVCodecContext* context = avcodec_alloc_context3(codec);
        if (context == nullptr) return false;
        context->thread_count = 0;  // as many as the machine has
        if (avcodec_parameters_to_context(context, parameters) < 0 || avcodec_open2(context, codec, nullptr) < 0) {
            avcodec_free_context(&context);
            return false;
        }
        *out = context;
        return true;
    }

    bool Open(const char* url, std::string* error) {
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file,http,https,tcp,tls,crypto", 0);
        const int opened = avformat_open_input(&format, url, nullptr, &options);
        // Entries FFmpeg did not consume stay in the dictionary, so it is freed before the result
        // is looked at, on success and failure alike.
        av_dict_free(&options);
        if (opened < 0) {
            *error = "cannot open";
            return false;
        }
        if (avformat_find_stream_info(format, nullptr) < 0) {
            *error = "cannot read the stream information";
            return false;
        }
        videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (videoIndex < 0 || !OpenCodec(videoIndex, &video)) {
            *error = "no decodable video stream";
            return false;
        }
        if (video->width <= 0 || video->height <= 0 || video->width > MEDIA_MAX_SIDE ||
            video->height > MEDIA_MAX_SIDE) {
            *error = "video size out of range";
            return false;
        }
        audioIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
        // Sound is optional: when its codec or resampler cannot be set up, the file still opens
        // and plays as a silent one.
        if (audioIndex >= 0 && !OpenCodec(audioIndex, &audio)) audioIndex = -1;
        if (audioIndex >= 0) {
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            // A rate outside 8000-192000 Hz is replaced for the output only; the resampler still
            // reads at the real rate. A 384000 Hz track is handed out at 44100.
            const int rate = audio->sample_rate >= 8000 && audio->sample_rate <= 192000 ? audio->sample_rate : 44100;
            if (swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, rate, &audio->ch_layout,
                                    audio->sample_fmt, audio->sample_rate, 0, nullptr) < 0 ||
                swr_init(resampler) < 0) {
                swr_free(&resampler);
                // This also sets audio to null, which is what Run tests before it flushes or
                // drains the sound codec.
                avcodec_free_context(&audio);
                audioIndex = -1;
            } else {
                info.hasAudio = true;
                info.audioRate = rate;
            }
        }
        packet = av_packet_alloc();
        decoded = av_frame_alloc();
        if (packet == nullptr || decoded == nullptr) {
            *error = "out of memory";
            return false;
        }
        info.width = video->width;
        info.height = video->height;
        // The container's duration is already in microseconds (AV_TIME_BASE), so it needs no
        // rescaling.
        info.durationUs = format->duration != AV_NOPTS_VALUE && format->duration > 0 ? format->duration : 0;
        // With no pb the demuxer does its own input and output, and the file is taken as seekable.
        info.seekable = format->pb == nullptr || (format->pb->seekable & AVIO_SEEKABLE_NORMAL) != 0;
        return true;
    }

    // Converts the decoded picture; false when its size is out of range.
    bool ConvertPicture(MediaFrame* out) {
        const int w = decoded->width;
        const int h = decoded->height;
        if (w <= 0 || h <= 0 || w > MEDIA_MAX_SIDE || h > MEDIA_MAX_SIDE) return false;
        // Returns the same context while size and format stay the same and builds a new one when
        // they change mid-stream, so the old pointer must be replaced by the result.
        scaler = sws_getCachedContext(scaler, w, h, static_cast<AVPixelFormat>(decoded->format), w, h,
                                      AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr);
        if (scaler == nullptr) return false;
        // The converter's vector code may write past the end of a row: rows
        // are written top to bottom, so only the last one needs room after it.
        const size_t bytes = static_cast<size_t>(w) * h * 4;
        out->rgba.resize(bytes + kConvertSlack);
        uint8_t* planes[4] = {out->rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {w * 4, 0, 0, 0};
        sws_scale(scaler, decoded->data, decoded->linesize, 0, h, planes, strides);
        out->rgba.resize(bytes);
        out->width = w;
        out->height = h;
        out->timeUs = ToUs(decoded->best_effort_timestamp, format->streams[videoIndex]->time_base);
        return true;
    }

    bool ConvertSound(MediaAudio* out) {
        // An upper bound that includes samples the resampler still holds from earlier calls. The
        // buffer is sized for it, two values per stereo sample, then trimmed to what was really
        // made.
        const int capacity = swr_get_out_samples(resampler, decoded->nb_samples);
        if (capacity <= 0) return false;
        out->samples.resize(static_cast<size_t>(capacity) * 2);
        uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(out->samples.data())};
        const int made = swr_convert(resampler, planes, capacity, const_cast<const uint8_t**>(decoded->extended_data),
                                     decoded->nb_samples);
        if (made <= 0) return false;
        out->samples.resize(static_cast<size_t>(made) * 2);
        out->timeUs = ToUs(decoded->best_effort_timestamp, format->streams[audioIndex]->time_base);
        return true;
    }

    // Hands out what the codec has ready; `forGeneration` is the seek it was read for.
    void Drain(AVCodecContext* codec, bool isVideo, uint64_t forGeneration) {
        // Ends when the codec wants another packet or is fully drained; one packet may yield no
        // picture or several.
        while (avcodec_receive_frame(codec, decoded) == 0) {
            MediaFrame frame;
            MediaAudio block;
            const bool made = isVideo ? ConvertPicture(&frame) : ConvertSound(&block);
            // The converted copy owns its data, so the decoded frame is released here, before any
            // of the continues below can skip it.
            av_frame_unref(decoded);
            if (!made) continue;
            std::lock_guard<std::mutex> guard(lock);
            // Seek may have run during the conversion. Work begun for generation 3 is thrown away
            // once the counter says 4, or old pictures would land in the freshly cleared queue.
            if (generation != forGeneration) continue;
            if (isVideo) {
                frames.push_back(std::move(frame));
            } else {
                // Two values make one stereo sample: 2048 values at 44100 Hz are 1024 samples, or
                // 23219 us. The division rounds down, so soundUs must be reduced with the same
                // formula to come back to exactly 0.
                const int64_t lengthUs = static_cast<int64_t>(block.samples.size() / 2) * 1000000 / info.audioRate;
                // A seek lands at or before its target. With a target of 1000000, a 23219 us block
                // at 970000 ends at 993219 and is dropped; one at 980000 ends at 1003219 and is
                // kept whole.
                if (block.timeUs + lengthUs <= dropBeforeUs) continue;
                soundUs += lengthUs;
                sound.push_back(std::move(block));
                // Sound nobody takes must not grow without limit, so the oldest blocks go first.
                // With 23219 us blocks the 173rd makes 4016887 us, and one is dropped to leave
                // 3993668.
                while (soundUs > kMaxQueuedAudioUs && !sound.empty()) {
                    soundUs -= static_cast<int64_t>(sound.front().samples.size() / 2) * 1000000 / info.audioRate;
                    sound.pop_front();
                }
            }
            changed.notify_all();
        }
    }

    void Run() {
        uint64_t current = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> guard(lock);
                // Only the picture queue holds the worker back; sound is limited by dropping in
                // Drain. After the end of the file or a failure the worker sleeps here until a
                // seek or stop. The limit is tested before each read, so one packet that yields
                // several pictures can exceed it.
                changed.wait(guard, [&] {
                    return stop || seekPending || (!endOfFile && !failed && frames.size() < kMaxQueuedFrames);
                });
                if (stop) return;
                // Taken under the same lock as the seek flag, so packets read below are tied to
                // the position they were read from.
                current = generation;
                if (seekPending) {
                    seekPending = false;
                    // Copied before unlocking, because another Seek may change it while this one
                    // runs. That later call sets seekPending again and is served on the next
                    // round.
                    const int64_t target = seekUs;
                    guard.unlock();
                    // Stream -1 means the target is in microseconds. With the target as upper
                    // limit, reading resumes at or before it, so the codec can build up to the
                    // wanted picture.
                    avformat_seek_file(format, -1, INT64_MIN, target, target, AVSEEK_FLAG_BACKWARD);
                    // Drops what the codecs hold from the old position, and lets them take packets
                    // again after having been drained at the end of the file.
                    avcodec_flush_buffers(video);
                    if (audio != nullptr) avcodec_flush_buffers(audio);
                    continue;
                }
            }
            const int read = av_read_frame(format, packet);
            if (read < 0) {
                // End of the file (or a read error, which ends it the same way):
                // the codecs give out what they still hold.
                avcodec_send_packet(video, nullptr);
                Drain(video, true, current);
                if (audio != nullptr) {
                    avcodec_send_packet(audio, nullptr);
                    Drain(audio, false, current);
                }
                std::lock_guard<std::mutex> guard(lock);
                // A seek made while the codecs were draining has already cleared endOfFile;
                // setting it now would end the new position before it was read.
                if (generation == current) {
                    endOfFile = true;
                    failed = read != AVERROR_EOF && read != AVERROR(EAGAIN) && frames.empty();
                }
                changed.notify_all();
                continue;
            }
            if (packet->stream_index == videoIndex) {
                // A damaged packet is skipped; decoding goes on with the next.
                if (avcodec_send_packet(video, packet) >= 0) Drain(video, true, current);
            } else if (packet->stream_index == audioIndex) {
                if (avcodec_send_packet(audio, packet) >= 0) Drain(audio, false, current);
            }
            // av_read_frame gives the packet a new reference each time, so this one is released
            // whether or not a stream used it.
            av_packet_unref(packet);
        }
    }
};

CMediaDecoder::CMediaDecoder(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
CMediaDecoder::~CMediaDecoder() = default;

std::unique_ptr<CMediaDecoder> CMediaDecoder::Open(const char* url, std::string* error) {
    QuietLogs();
    std::string ignored;
    if (error == nullptr) error = &ignored;
    if (url == nullptr || *url == '\0') {
        *error = "no file name";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (!impl->Open(url, error)) return nullptr;
    Impl* raw = impl.get();
    // Started only after Open succeeded. The raw pointer stays good when impl is moved, since only
    // its owner changes, and ~Impl joins the thread before the object goes.
    raw->thread = std::thread([raw] { raw->Run(); });
    return std::unique_ptr<CMediaDecoder>(new CMediaDecoder(std::move(impl)));
}

// Needs no lock: info is filled before the worker starts and not written afterwards.
const MediaInfo& CMediaDecoder::Info() const { return m_impl->info; }

bool CMediaDecoder::TakeFrame(int64_t timeUs, MediaFrame* frame) {
    std::lock_guard<std::mutex> guard(m_impl->lock);
    bool taken = false;
    // With pictures at 0, 40000 and 80000 and timeUs 50000, the one at 40000 is returned, the one
    // at 0 is lost and 80000 stays queued. When none is due, the output is left untouched.
    while (!m_impl->frames.empty() && m_impl->frames.front().timeUs <= timeUs) {
        *frame = std::move(m_impl->frames.front());
        m_impl->frames.pop_front();
        taken = true;
    }
    // Taking pictures makes room, which may be what the worker is waiting for.
    if (taken) m_impl->changed.notify_all();
    return taken;
}

// Wakes nobody, as the length of the sound queue never holds the worker back.
bool CMediaDecoder::TakeAudio(MediaAudio* audio) {
    std::lock_guard<std::mutex> guard(m_impl->lock);
    if (m_impl->sound.empty()) return false;
    *audio = std::move(m_impl->sound.front());
    m_impl->sound.pop_front();
    m_impl->soundUs -= static_cast<int64_t>(audio->samples.size() / 2) * 1000000 / m_impl->info.audioRate;
    return true;
}

// Only records the request and returns; the worker does the actual seek, since the FFmpeg contexts
// are its own. The queues and end flags are cleared in the same locked step as the generation
// moves on, so nothing from the old position shows afterwards.
void CMediaDecoder::Seek(int64_t timeUs) {
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->frames.clear();
    m_impl->sound.clear();
    m_impl->soundUs = 0;
    m_impl->endOfFile = false;
    m_impl->failed = false;
    m_impl->seekPending = true;
    m_impl->seekUs = timeUs < 0 ? 0 : timeUs;
    m_impl->dropBeforeUs = m_impl->seekUs;
    ++m_impl->generation;
    m_impl->changed.notify_all();
}

// Looks at pictures only; blocks of sound may still be waiting when this turns true.
bool CMediaDecoder::Finished() {
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->endOfFile && m_impl->frames.empty() && !m_impl->seekPending;
}

bool CMediaDecoder::Failed() {
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->failed;
}

void CMediaDecoder::WaitForFrame(int64_t timeUs) {
    std::unique_lock<std::mutex> guard(m_impl->lock);
    m_impl->changed.wait(guard, [&] {
        // Once decoding has ended no more pictures will come, so the wait ends even if timeUs was
        // not reached.
        if (m_impl->failed || (m_impl->endOfFile && !m_impl->seekPending)) return true;
        // A full queue must end the wait too: the worker sleeps until pictures are taken, so
        // waiting on for a later time would never finish. The newest picture, at the back, is the
        // one compared with timeUs.
        return m_impl->frames.size() >= kMaxQueuedFrames ||
               (!m_impl->frames.empty() && m_impl->frames.back().timeUs >= timeUs);
    });
}
