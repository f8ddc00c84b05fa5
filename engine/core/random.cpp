// The WELL512a generator, its seeding and its state record.
#include "engine/core/random.h"

#include <cstring>

#include "engine/core/core_state.h"

namespace {

// Seeding, draws and state copies all work on the one RandomState inside Core_State, which this
// accessor returns by reference. The integer and real draws are built on Random_Next, so each word
// drawn moves the shared sequence on and the order of calls decides the results.
RandomState& Generator() { return Core_State().random.state; }

}  // namespace

uint32_t Random_SetSeed(uint32_t seed) {
    Generator() = Random_SeededState(seed);
    return seed;
}

uint32_t Random_GetSeed() { return Generator().seed; }

uint32_t Random_Next() {
    uint32_t* s = Generator().state;
    uint32_t& index = Generator().index;
    uint32_t a = s[index];
    uint32_t c = s[(index + 13) & 15];
    const uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    c = s[(index + 9) & 15];
    c ^= c >> 11;
    a = s[index] = b ^ c;
    const uint32_t d = a ^ ((a << 5) & 0xDA442D24u);
    // Adding 15 modulo 16 steps the index back by one, from 0 to 15, and stores it for the next
    // call.
    index = (index + 15) & 15;
    a = s[index];
    s[index] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
    return s[index];
}

uint32_t Random_Below(int32_t n) {
    // Negating as unsigned keeps the smallest int32 defined: its range is 2147483648.
    const uint32_t range = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    if (range == 0) return 0;
    return Random_Next() % range;
}

double Random_Real(double x) {
    const double r = static_cast<double>(Random_Next()) * (1.0 / 4294967296.0);
    return x == 1.0 ? r : r * x;
}

int64_t Random_BelowInt64(int64_t n) {
    if (n == 0) return 0;
    const uint64_t low = Random_Next();
    const uint64_t high = Random_Next();
    // With the top bit cleared, the remainder stays below 2^63 even for the largest range, so the
    // casts back to int64 keep its value.
    const uint64_t v = ((high << 32) | low) & 0x7FFFFFFFFFFFFFFFull;
    // |n| as unsigned, so that the smallest int64 does not overflow.
    const uint64_t range = n < 0 ? 0ull - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    const uint64_t r = v % range;
    return n < 0 ? -static_cast<int64_t>(r) : static_cast<int64_t>(r);
}

uint32_t Random_SeedFromTime(int64_t t) {
    const uint64_t u = static_cast<uint64_t>(t);
    const uint32_t sum = static_cast<uint32_t>(u >> 32) + static_cast<uint32_t>(u);
    // For t = 0x0000000100020003, sum is 0x00020004, mid 0x0002 and shifted 0x00030000, which
    // gives 0x00010006.
    const uint32_t mid = static_cast<uint32_t>(static_cast<uint64_t>(t >> 16) & 0xFFFFu);
    const uint32_t shifted = static_cast<uint32_t>(u << 16);
    return (sum ^ mid) ^ shifted;
}

void Random_GetState(RandomState* out) { std::memcpy(out, &Generator(), sizeof(RandomState)); }
void Random_SetState(const RandomState& in) {
    Generator() = in;
    // Random_Next uses the index unmasked for its first read, so a record's index is cut to 0..15
    // here.
    Generator().index &= 15;
}

void Random_SetReadOnly(bool readOnly) { Core_State().random.readOnly = readOnly; }
bool Random_IsReadOnly() { return Core_State().random.readOnly; }
