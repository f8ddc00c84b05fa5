// Which thread counts a text with plain adds: the calling thread's owner
// tag, and the texts a thread releases on behalf of their owner.
#pragma once

#include <cstdint>

struct RefString;

// The calling thread's owner tag, given on first use (records it makes carry
// it). Tags are never given twice; once they run out, a new thread's tag is
// TEXT_OWNER_SHARED, and its records are counted with locked adds.
uint32_t TextOwner_CurrentTag();

// Releases a thread makes of texts another thread made, kept for that thread
// to carry out.
struct ForeignTextReleases {
    RefString** records = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
};

// From now on (null: no longer) the calling thread keeps its releases of
// records that another thread made and did not mark shared in `kept`, rather
// than counting them down itself: the thread that made them may be counting
// them with plain adds at the same time. The collector thread, which frees
// the main thread's objects, keeps its releases so.
void TextOwner_KeepForeignReleases(ForeignTextReleases* kept);

// Adds a release to the calling thread's kept list; false when the thread
// keeps none (or memory ran out), and the caller releases it with locked
// counts.
bool TextOwner_KeepRelease(RefString* record);

// Carries out the releases in `kept` (on the thread that made the records)
// and empties it; the list's block is kept for the next ones.
void TextOwner_ReleaseKept(ForeignTextReleases* kept);

// Gives back the list's block (nothing may be left in it).
void TextOwner_FreeKept(ForeignTextReleases* kept);
