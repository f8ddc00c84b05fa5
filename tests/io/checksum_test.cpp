// Base64, MD5 and SHA-1 against their published test vectors, fed whole and
// in pieces, and the base64 bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/io/base64.h"
#include "engine/io/md5.h"
#include "engine/io/sha1.h"

namespace {

// Gives two lowercase digits per byte, high half first, so 0x2C becomes "2c". The expected digests
// below are lowercase too, because they are compared as plain strings.
std::string Hex(const uint8_t* bytes, size_t count) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

// Feeds `text` `repeat` times in pieces of `piece` bytes.
std::string MD5Of(const std::string& text, size_t repeat = 1, size_t piece = 0) {
    MD5Context context;
    MD5_Init(&context);
    for (size_t r = 0; r < repeat; ++r) {
        // A `piece` of 0 stands for the whole text in one call. It has to leave the loop here,
        // since a step of 0 below would not move forward.
        if (piece == 0) {
            MD5_Update(&context, text.data(), text.size());
            continue;
        }
        for (size_t at = 0; at < text.size(); at += piece) {
            // The last piece is cut to what is left: 26 letters in pieces of 7 go in as 7, 7, 7
            // and 5. An empty text fed this way makes no update call, so its digest comes from the
            // start and finish steps alone.
            MD5_Update(&context, text.data() + at, std::min(piece, text.size() - at));
        }
    }
    uint8_t digest[16];
    MD5_Final(digest, &context);
    return Hex(digest, 16);
}

// Feeds the text as MD5Of does, but the digest stays in the context as five 32-bit words, which
// have to be unpacked before they can be shown.
std::string SHA1Of(const std::string& text, size_t repeat = 1, size_t piece = 0) {
    SHA1Context context;
    SHA1_Reset(&context);
    for (size_t r = 0; r < repeat; ++r) {
        if (piece == 0) {
            SHA1_Input(&context, text.data(), text.size());
            continue;
        }
        for (size_t at = 0; at < text.size(); at += piece) {
            SHA1_Input(&context, text.data() + at, std::min(piece, text.size() - at));
        }
    }
    SHA1_Result(&context);
    uint8_t bytes[20];
    for (int i = 0; i < 5; ++i) {
        // Takes the highest byte of each word first, whatever the machine's byte order: 0xa9993e36
        // is shifted by 24, 16, 8 and 0 and gives a9 99 3e 36.
        for (int j = 0; j < 4; ++j) bytes[i * 4 + j] = static_cast<uint8_t>(context.digest[i] >> (24 - 8 * j));
    }
    return Hex(bytes, 20);
}

struct Base64Case {
    const char* plain;
    const char* encoded;
};

// RFC 4648 section 10.
const Base64Case kBase64Cases[] = {
    {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    for (const Base64Case& c : kBase64Cases) {
        size_t length = strlen(c.plain);
        // The 'x' filling makes the string comparison below fail unless the encoder writes its own
        // terminating zero. The returned length leaves that zero out: "f" gives 4, for "Zg==".
        std::vector<char> text(Base64_EncodedCapacity(length), 'x');
        EXPECT_EQ(Base64_Encode(reinterpret_cast<const uint8_t*>(c.plain), length, text.data(), text.size()),
                  static_cast<int64_t>(strlen(c.encoded)));
        EXPECT_STREQ(text.data(), c.encoded) << c.plain;

        std::vector<uint8_t> bytes(Base64_DecodedCapacity(strlen(c.encoded)), 0xEE);
        // The size passed is the room in the output, not the length of the text. Only the first
        // `written` bytes are compared, so spare room does not matter.
        size_t written = Base64_Decode(c.encoded, bytes.size(), bytes.data());
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + written), c.plain) << c.encoded;
    }
}

// 256 bytes are 85 groups of three and one byte over, so this also covers zero bytes and a padded
// last group.
TEST(Base64Test, EncodesEveryByteValue) {
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
    std::vector<char> text(Base64_EncodedCapacity(all.size()));
    ASSERT_GT(Base64_Encode(all.data(), all.size(), text.data(), text.size()), 0);
    std::vector<uint8_t> back(Base64_DecodedCapacity(strlen(text.data())));
    // The count is asserted before the comparison, because std::equal reads 256 bytes from `back`
    // with no bound of its own.
    ASSERT_EQ(Base64_Decode(text.data(), back.size(), back.data()), all.size());
    EXPECT_TRUE(std::equal(all.begin(), all.end(), back.begin()));
    EXPECT_NE(std::string(text.data()).find("+/"), std::string::npos);  // the standard alphabet's last two
}

// Each text holds two full groups, so a decoder that skipped the character between them would
// return 6 bytes instead of 3. A blank ends the text like any other foreign character.
TEST(Base64Test, DecodingStopsAtPaddingOrAForeignCharacter) {
    uint8_t bytes[16] = {};
    EXPECT_EQ(Base64_Decode("Zm9v=Zm9v", sizeof bytes, bytes), 3u);
    EXPECT_EQ(Base64_Decode("Zm9v*Zm9v", sizeof bytes, bytes), 3u);
    EXPECT_EQ(Base64_Decode("Zm9v Zm9v", sizeof bytes, bytes), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 3), "foo");
    EXPECT_EQ(Base64_Decode(nullptr, sizeof bytes, bytes), 0u);
}

TEST(Base64Test, NeverWritesPastTheGivenSize) {
    std::vector<uint8_t> bytes(4, 0xEE);
    // The text holds 12 bytes, but only 3 are allowed out. The fourth byte of the buffer is the
    // guard that shows an overrun.
    EXPECT_EQ(Base64_Decode("Zm9vYmFyZm9vYmFy", 3, bytes.data()), 3u);
    EXPECT_EQ(bytes[3], 0xEE);
    char small[4];
    // "foo" needs four characters and the terminating zero, five in all, so a buffer of four is
    // refused with -1.
    EXPECT_EQ(Base64_Encode(reinterpret_cast<const uint8_t*>("foo"), 3, small, sizeof small), -1);
}

// RFC 1321 appendix A.5.
TEST(MD5Test, MatchesTheReferenceVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(MD5Of(text), digest) << text;
        // Pieces of 7 do not divide the 64-byte block: in the 80-character text the tenth piece
        // covers bytes 63 to 69 and so straddles the boundary.
        EXPECT_EQ(MD5Of(text, 1, 7), digest) << text << " in pieces";
    }
}

TEST(MD5Test, LongInputInPiecesAcrossBlockBoundaries) {
    EXPECT_EQ(MD5Of(std::string(1000, 'a'), 1000), "7707d6ae4e027c70eea2a935c2296f21");
    // One byte less than a block: each 1000 characters go in as 15 pieces of 63 and one of 55, so
    // the pieces keep landing at shifting places in the block.
    EXPECT_EQ(MD5Of(std::string(1000, 'a'), 1000, 63), "7707d6ae4e027c70eea2a935c2296f21");
}

// FIPS 180-1 and the common extra vectors.
TEST(SHA1Test, MatchesTheReferenceVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
    };
    for (const auto& [text, digest] : cases) {
        // The 56-character text leaves no room in its block for the padding byte and the 8-byte
        // length (56 + 1 + 8 = 65), so finishing it takes a second block.
        EXPECT_EQ(SHA1Of(text), digest) << text;
        EXPECT_EQ(SHA1Of(text, 1, 5), digest) << text << " in pieces";
    }
}

TEST(SHA1Test, MillionCharactersAndInputAfterTheResult) {
    // 1000 is 15 blocks and 40 bytes, so from the second repeat on, the block-sized pieces meet a
    // partly filled block.
    EXPECT_EQ(SHA1Of(std::string(1000, 'a'), 1000, 64), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    SHA1Context context;
    SHA1_Reset(&context);
    SHA1_Input(&context, "abc", 3);
    SHA1_Result(&context);
    // Once the result is taken the context refuses input, and asking for the result again must not
    // pad or hash a second time: the first word is still that of "abc".
    EXPECT_FALSE(SHA1_Input(&context, "x", 1));
    SHA1_Result(&context);
    EXPECT_EQ(context.digest[0], 0xa9993e36u);
}

}  // namespace
