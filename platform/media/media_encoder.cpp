// Writes short videos of solid colours and a tone (test and tool fixtures).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/media/media_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

// Encodes a list of solid colours, and optionally a sine tone, into a Matroska file. Writer owns
// the FFmpeg objects and frees them on whichever path Media_WriteTestVideo returns; its Write
// sends one frame through an encoder and passes the resulting packets to the muxer. The order
// matters: encoders are opened and streams added before the header, frames follow, each encoder is
// drained with a null frame, and the trailer comes last.
struct Writer {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;

    ~Writer() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format != nullptr) {
            // Freeing the format context does not close its file, so that is done first.
            if (format->pb != nullptr) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // A null input tells the encoder that no more frames come and makes it give out what it still
    // holds.
    bool Write(AVCodecContext* codec, AVStream* stream, const AVFrame* input) {
        if (avcodec_send_frame(codec, input) < 0) return false;
        for (;;) {
            const int got = avcodec_receive_packet(codec, packet);
            // Both count as success: the encoder wants another frame, or it has been drained
            // completely.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
            if (got < 0) return false;
            // The muxer may choose its own stream time base when the header is written. Picture 3
            // at 25 fps has pts 3 in 1/25, which becomes 120 in a base of 1/1000.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The call takes over the packet's data and leaves it blank, so the same packet serves
            // the next round.
            if (av_interleaved_write_frame(format, packet) < 0) return false;
        }
    }
};

}  // namespace

bool Media_WriteTestVideo(const char* path, const std::vector<uint32_t>& colours, int32_t width, int32_t height,
                          int32_t fps, int32_t toneHz, std::string* error) {
    std::string ignored;
    if (error == nullptr) error = &ignored;
    if (width <= 0 || height <= 0 || width > MEDIA_MAX_SIDE || height > MEDIA_MAX_SIDE || fps <= 0 ||
        colours.empty()) {
        *error = "bad arguments";
        return false;
    }
    Writer w;
    if (avformat_alloc_output_context2(&w.format, nullptr, "matroska", path) < 0) {
        *error = "no Matroska muxer";
        return false;
    }
    // FFV1 is lossless and preferred, as the colours come back exactly; MPEG-4 is the fallback and
    // stores them as subsampled YUV.
    const AVCodec* videoCodec = avcodec_find_encoder(AV_CODEC_ID_FFV1);
    if (videoCodec == nullptr) videoCodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (videoCodec == nullptr) {
        *error = "no video encoder";
        return false;
    }
    w.video = avcodec_alloc_context3(videoCodec);
    w.video->width = width;
    w.video->height = height;
    // One tick is one picture, so a picture's index serves as its pts.
    w.video->time_base = AVRational{1, fps};
    w.video->framerate = AVRational{fps, 1};
    // Every picture is a key frame, so each can be decoded by itself and reached directly by a
    // seek.
    w.video->gop_size = 1;
    w.video->pix_fmt = videoCodec->id == AV_CODEC_ID_FFV1 ? AV_PIX_FMT_BGR0 : AV_PIX_FMT_YUV420P;
    // Must be set before the encoder is opened: it puts the codec headers in the extradata, from
    // where they reach the container's header.
    if (w.format->oformat->flags & AVFMT_GLOBALHEADER) w.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(w.video, videoCodec, nullptr) < 0) {
        *error = "cannot open the video encoder";
        return false;
    }
    w.videoStream = avformat_new_stream(w.format, nullptr);
    w.videoStream->time_base = w.video->time_base;
    // Copied after opening, since the encoder fills in its extradata only then.
    avcodec_parameters_from_context(w.videoStream->codecpar, w.video);

    constexpr int kRate = 44100;
    if (toneHz > 0) {
        const AVCodec* audioCodec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        if (audioCodec == nullptr) {
            *error = "no audio encoder";
            return false;
        }
        w.audio = avcodec_alloc_context3(audioCodec);
        w.audio->sample_fmt = AV_SAMPLE_FMT_S16;
        w.audio->sample_rate = kRate;
        w.audio->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
        w.audio->time_base = AVRational{1, kRate};
        if (avcodec_open2(w.audio, audioCodec, nullptr) < 0) {
            *error = "cannot open the audio encoder";
            return false;
        }
        w.audioStream = avformat_new_stream(w.format, nullptr);
        w.audioStream->time_base = w.audio->time_base;
        avcodec_parameters_from_context(w.audioStream->codecpar, w.audio);
    }
    // The header describes the streams, so both must have been added by now.
    if (avio_open(&w.format->pb, path, AVIO_FLAG_WRITE) < 0 || avformat_write_header(w.format, nullptr) < 0) {
        *error = "cannot write the file";
        return false;
    }
    w.frame = av_frame_alloc();
    w.packet = av_packet_alloc();
    w.scaler = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, w.video->pix_fmt, SWS_POINT, nullptr,
                              nullptr, nullptr);
    // Room after the pixels for the converter's vector reads.
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    std::vector<uint8_t> rgba(bytes + 4096);
    for (size_t i = 0; i < colours.size(); ++i) {
        for (size_t p = 0; p < bytes; p += 4) {
            // Splits 0xRRGGBB into bytes: 0xFF8000 gives 255, 128, 0, with alpha always opaque.
            rgba[p] = static_cast<uint8_t>(colours[i] >> 16);
            rgba[p + 1] = static_cast<uint8_t>(colours[i] >> 8);
            rgba[p + 2] = static_cast<uint8_t>(colours[i]);
            rgba[p + 3] = 255;
        }
        // The encoder may still hold a reference to the previous picture, so each one gets a new
        // buffer instead of overwriting the last.
        av_frame_unref(w.frame);
        w.frame->format = w.video->pix_fmt;
        w.frame->width = width;
        w.frame->height = height;
        if (av_frame_get_buffer(w.frame, 0) < 0) return false;
        const uint8_t* source[1] = {rgba.data()};
        const int sourceStride[1] = {width * 4};
        sws_scale(w.scaler, source, sourceStride, 0, height, w.frame->data, w.frame->linesize);
        w.frame->pts = static_cast<int64_t>(i);
        if (!w.Write(w.video, w.videoStream, w.frame)) {
            *error = "video encoding failed";
            return false;
        }
    }
    // Drains the video encoder; pictures it has delayed would otherwise be missing from the file.
    if (!w.Write(w.video, w.videoStream, nullptr)) return false;

    if (w.audio != nullptr) {
        // Makes the tone as long as the pictures: 10 of them at 25 fps give 10 * 44100 / 25 =
        // 17640 samples.
        const int64_t total = static_cast<int64_t>(colours.size()) * kRate / fps;
        const int block = 1024;
        for (int64_t start = 0; start < total; start += block) {
            // The last block holds the remainder: 17640 samples are 17 blocks of 1024 and one of
            // 232.
            const int count = static_cast<int>(std::min<int64_t>(block, total - start));
            av_frame_unref(w.frame);
            w.frame->format = AV_SAMPLE_FMT_S16;
            w.frame->sample_rate = kRate;
            w.frame->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
            w.frame->nb_samples = count;
            if (av_frame_get_buffer(w.frame, 0) < 0) return false;
            int16_t* samples = reinterpret_cast<int16_t*>(w.frame->data[0]);
            for (int s = 0; s < count; ++s) {
                // Time counts from the start of the file, not of the block, so the wave runs on
                // without a click where blocks meet.
                const double t = static_cast<double>(start + s) / kRate;
                // The peak of 12000 stays well within the 16-bit limit of 32767.
                const int16_t v = static_cast<int16_t>(std::lround(12000.0 * std::sin(2.0 * M_PI * toneHz * t)));
                samples[2 * s] = v;
                samples[2 * s + 1] = v;
            }
            // The audio time base is 1/44100, so the index of the block's first sample is its pts.
            w.frame->pts = start;
            if (!w.Write(w.audio, w.audioStream, w.frame)) {
                *error = "audio encoding failed";
                return false;
            }
        }
        w.Write(w.audio, w.audioStream, nullptr);
    }
    // Writes out packets still held for interleaving and completes the file, so it must run before
    // Writer closes it.
    if (av_write_trailer(w.format) < 0) {
        *error = "cannot finish the file";
        return false;
    }
    return true;
}
