// End-of-playback reporting: the sound instances started on each mixer source
// and not yet reported, turned into audio-playback-ended events (subtype 80)
// once per audio tick, in the order in which their sources stopped.
#pragma once

#include <cstdint>
#include <vector>

constexpr int32_t ASYNC_AUDIO_PLAYBACK_ENDED = 80;

// Main thread, when the sources are made: every source gets its list of
// records and the lists between the device and the tick their storage now,
// so a sound played on a source for the first time takes none.
void EndOfPlayback_ReserveSources(const std::vector<uint32_t>& sourceIds);
// Main thread: a sound instance (voice id, asset id) started on a source.
void EndOfPlayback_Register(uint32_t sourceId, int32_t soundId, int32_t assetId);
// Main thread: the newest instance of the source was stopped by script.
void EndOfPlayback_MarkStopped(uint32_t sourceId);
// Device thread: sources that ran out of data, in the order they stopped.
void EndOfPlayback_SourcesStopped(const std::vector<uint32_t>& sourceIds);
// Main thread, once per tick: posts one event per finished instance.
void EndOfPlayback_Process();
// Main thread: every pending instance becomes a stopped one, posted by the
// next Process.
void EndOfPlayback_FlushAll();
