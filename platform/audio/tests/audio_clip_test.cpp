/*
 * Tests the WAV and Ogg Vorbis decoders and the loader that picks between them. WAV input is built
 * in memory from a WavShape, so a case changes just the fields it is about, and damaged files are
 * made by cutting or patching a good one. Ogg input comes from a fixture on disk, damaged in the
 * same way. Failure cases check for a piece of the error text, so a file refused for another
 * reason does not pass.
 */
#include "platform/audio/audio_clip_file.h"
#include "platform/audio/ogg_vorbis_decoder.h"
#include "platform/audio/wav_decoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/testing/temporary_directory.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first and drops what lies above 16 bits.
void appendU16(Bytes& bytes, std::uint32_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// The low half goes first: 8000, or 0x1F40, becomes 40 1F 00 00.
void appendU32(Bytes& bytes, std::uint32_t value) {
    appendU16(bytes, value & 0xFFFF);
    appendU16(bytes, value >> 16);
}

// The size field leaves out the padding byte that keeps chunks at even offsets: a body of 3 bytes
// records 3 but takes 4 + 4 + 3 + 1 = 12 bytes. The tag must have four characters.
void appendChunk(Bytes& bytes, const char* tag, const Bytes& body) {
    bytes.insert(bytes.end(), tag, tag + 4);
    appendU32(bytes, static_cast<std::uint32_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    if (body.size() % 2 != 0) {
        bytes.push_back(0);
    }
}

// The fields of a WAV file, written out byte by byte as the format lays them down.
struct WavShape {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 8000;
    std::uint16_t bits = 16;
    Bytes data;
    bool extensible = false;
    bool junkChunkFirst = false;  // an odd-sized chunk the decoder must skip, padding included
};

Bytes makeWav(const WavShape& shape) {
    Bytes format;
    appendU16(format, shape.extensible ? 0xFFFE : shape.format);
    appendU16(format, shape.channels);
    appendU32(format, shape.sampleRate);
    // Bytes per sample frame: 16-bit mono gives 2, and so does 8-bit stereo. With 0 channels it
    // becomes 0, which a failure case below relies on.
    const std::uint32_t blockAlign = shape.channels * shape.bits / 8u;
    appendU32(format, shape.sampleRate * blockAlign);
    appendU16(format, blockAlign);
    appendU16(format, shape.bits);
    if (shape.extensible) {
        // 22 counts what follows it: 2 bytes of valid bits, 4 of channel mask and 16 of GUID, of
        // which the format tag makes up the first 2 and guidRest the other 14.
        appendU16(format, 22);            // extension size
        appendU16(format, shape.bits);    // valid bits
        appendU32(format, 0x3);           // channel mask
        appendU16(format, shape.format);  // sub-format GUID begins with the format tag
        const std::uint8_t guidRest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                           0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        format.insert(format.end(), guidRest, guidRest + 14);
    }
    Bytes body = {'W', 'A', 'V', 'E'};
    if (shape.junkChunkFirst) {
        appendChunk(body, "LIST", {'a', 'b', 'c'});
    }
    appendChunk(body, "fmt ", format);
    appendChunk(body, "data", shape.data);
    Bytes file = {'R', 'I', 'F', 'F'};
    // The RIFF size counts everything after itself, including the WAVE tag, so it is the file
    // length less 8.
    appendU32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

TEST(WavDecoder, DecodesPcmLayoutsToExactSamples) {
    struct Case {
        const char* name;
        WavShape shape;
        std::int32_t channels;
        std::vector<float> samples;
    };
    // 16-bit samples are signed and low byte first: 00 40 is 16384, and 16384 / 32768 = 0.5. 8-bit
    // samples are unsigned around 128: 64 gives (64 - 128) / 128 = -0.5.
    const Case cases[] = {
        {"16-bit mono",
         {.data = {0x00, 0x40, 0x00, 0x80, 0xFF, 0x7F, 0x00, 0x00}},
         1,
         {0.5f, -1.0f, 32767.0f / 32768.0f, 0.0f}},
        {"8-bit stereo",
         {.channels = 2, .bits = 8, .data = {0, 128, 255, 64}},
         2,
         {-1.0f, 0.0f, 127.0f / 128.0f, -0.5f}},
        {"extensible 16-bit stereo with a leading odd chunk",
         {.channels = 2,
          .data = {0x00, 0xC0, 0x00, 0x20},
          .extensible = true,
          .junkChunkFirst = true},
         2,
         {-0.5f, 0.25f}},
        {"no samples", {.data = {}}, 1, {}},
    };
    for (const Case& c : cases) {
        Outcome<AudioClip> clip = decodeWav(makeWav(c.shape), "beep.wav");
        ASSERT_TRUE(clip) << c.name << ": " << clip.error();
        EXPECT_EQ(clip.value().name(), "beep.wav");
        EXPECT_EQ(clip.value().sampleRate(), 8000) << c.name;
        EXPECT_EQ(clip.value().channelCount(), c.channels) << c.name;
        // Exact comparison works because dividing such small integers by a power of two loses
        // nothing in a float.
        EXPECT_EQ(clip.value().samples(), c.samples) << c.name;
    }
    // 8000 bytes of 16-bit mono are 4000 frames, which last one second at 4000 Hz.
    Outcome<AudioClip> second = decodeWav(makeWav({.sampleRate = 4000, .data = Bytes(8000)}), "s");
    ASSERT_TRUE(second);
    EXPECT_EQ(second.value().frameCount(), 4000u);
    EXPECT_DOUBLE_EQ(second.value().lengthSeconds(), 1.0);
}

// Takes the file by value, so the caller's copy stays good for the next case. The offset must
// leave room for four bytes.
Bytes withU32At(Bytes bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

TEST(WavDecoder, DamagedOrUnsupportedFilesFailWithAReason) {
    const Bytes good = makeWav({.data = {1, 2, 3, 4}});
    // Offsets in `good`: RIFF size at 4, fmt chunk at 12 (body 20..35), data size at 40.
    Bytes noData(good.begin(), good.begin() + 36);
    // The 36 bytes kept end right after the format chunk. The RIFF size is set to 36 - 8 = 28 to
    // match, or the file would be refused as truncated before the search for a data chunk.
    noData = withU32At(noData, 4, 28);
    const Bytes noFormat = [] {
        Bytes body = {'W', 'A', 'V', 'E'};
        appendChunk(body, "data", {1, 2});
        Bytes file = {'R', 'I', 'F', 'F'};
        appendU32(file, static_cast<std::uint32_t>(body.size()));
        file.insert(file.end(), body.begin(), body.end());
        return file;
    }();
    // Each file is meant to break one rule only. The patch at 16 hits the format chunk's size. The
    // one at 32 covers two fields: its low half sets the block align to 3, and its high half,
    // 0x0010, keeps the 16 bits per sample. Three data bytes leave half a frame over, since a
    // 16-bit mono frame takes two.
    const std::pair<Bytes, const char*> cases[] = {
        {{}, "not a RIFF WAVE file"},
        {Bytes(good.begin(), good.begin() + 10), "not a RIFF WAVE file"},
        {Bytes(good.begin(), good.end() - 1), "truncated"},
        {withU32At(good, 4, 0xFFFFFFF0u), "truncated"},
        {withU32At(good, 40, 0xFFFFFFFFu), "runs past the end"},
        {withU32At(good, 16, 2), "format chunk is too short"},
        {noFormat, "no format chunk"},
        {noData, "no data chunk"},
        {makeWav({.format = 3, .bits = 16, .data = {0, 0}}), "format 3"},
        {makeWav({.format = 3, .data = {0, 0}, .extensible = true}), "format 3"},
        {makeWav({.bits = 24, .data = {0, 0, 0}}), "24-bit"},
        {makeWav({.channels = 0, .data = {}}), "block size"},
        {makeWav({.channels = 3, .data = Bytes(6)}), "3 channels"},
        {makeWav({.sampleRate = 0, .data = {0, 0}}), "sample rate 0"},
        {makeWav({.data = {1, 2, 3}}), "inside a sample frame"},
        {withU32At(good, 32, 0x00100003u), "block size"},  // block align 3 for 16-bit mono
    };
    int index = 0;
    for (const auto& [bytes, reason] : cases) {
        Outcome<AudioClip> clip = decodeWav(bytes, "bad.wav");
        ASSERT_FALSE(clip) << "case " << index;
        EXPECT_THAT(clip.error(), HasSubstr(reason)) << "case " << index;
        EXPECT_THAT(clip.error(), HasSubstr("bad.wav")) << "case " << index;
        ++index;
    }
}

// A file that cannot be opened gives an empty result, not an error, so callers check the size
// before using it.
Bytes readFixture(const char* relative) {
    const char* root = std::getenv("GLOOM_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/" + relative, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), {});
}

// The fixture was encoded from 0.25 s of stereo at 22050 Hz: a 440 Hz sine of amplitude 0.5
// on the left, silence on the right.
constexpr const char* kToneFixture = "assets/tests/audio/tone_440hz_left_stereo.ogg";

TEST(OggVorbisDecoder, DecodesTheToneFixture) {
    const Bytes bytes = readFixture(kToneFixture);
    ASSERT_FALSE(bytes.empty());
    Outcome<AudioClip> clip = decodeOggVorbis(bytes, "tone.ogg");
    ASSERT_TRUE(clip) << clip.error();
    const AudioClip& tone = clip.value();
    EXPECT_EQ(tone.sampleRate(), 22050);
    EXPECT_EQ(tone.channelCount(), 2);
    // 0.25 s at 22050 Hz is 5512.5 frames, of which 5512 are whole.
    EXPECT_EQ(tone.frameCount(), 5512u);
    EXPECT_NEAR(tone.lengthSeconds(), 0.25, 0.0001);

    double left = 0.0;
    double right = 0.0;
    int signChanges = 0;
    const std::vector<float>& s = tone.samples();
    for (std::size_t frame = 0; frame < tone.frameCount(); ++frame) {
        left += static_cast<double>(s[2 * frame] * s[2 * frame]);
        right += static_cast<double>(s[2 * frame + 1] * s[2 * frame + 1]);
        // Samples alternate left and right, so the previous left sample sits two places back.
        if (frame > 0 && (s[2 * frame] < 0.0f) != (s[2 * frame - 2] < 0.0f)) {
            ++signChanges;
        }
    }
    const auto frames = static_cast<double>(tone.frameCount());
    // The expected value is about 0.354. The codec is lossy, so the level gets a tolerance and the
    // silent side is only required to be very quiet.
    EXPECT_NEAR(std::sqrt(left / frames), 0.5 / std::sqrt(2.0), 0.02);  // sine RMS
    EXPECT_LT(std::sqrt(right / frames), 0.01);
    EXPECT_NEAR(signChanges, 220, 4);  // two per period: 2 x 440 Hz x 0.25 s
}

// The xor mask is not zero, so the byte is sure to change; at() throws if the offset lies outside
// the file.
Bytes flipped(Bytes bytes, std::size_t at) {
    bytes.at(at) ^= 0x5A;
    return bytes;
}

TEST(OggVorbisDecoder, DamagedFilesFail) {
    const Bytes good = readFixture(kToneFixture);
    // Also keeps the offsets used below inside the file, the furthest being 100 bytes from its
    // end.
    ASSERT_GT(good.size(), 200u);
    // Late in the file the damage hits audio packets, which the decoder alone would not notice.
    const Bytes flippedLate = flipped(good, good.size() - 100);
    // Byte 10 lies in the first page's header, past the OggS mark and before the segment count, so
    // the page still parses and only its checksum gives the damage away.
    const Bytes flippedEarly = flipped(good, 10);
    Bytes trailing = good;
    trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});
    // Half a file may stop inside a page or between two; both messages contain "cut off". Three
    // bytes are too few for a header, so they are reported as cut off before the mark is compared.
    const std::pair<Bytes, const char*> cases[] = {
        {Bytes(good.begin(), good.end() - 10), "cut off"},
        {Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), "cut off"},
        {Bytes(good.begin(), good.begin() + 30), "cut off"},
        {flippedLate, "checksum mismatch"},
        {flippedEarly, "checksum mismatch"},
        {trailing, "after the end of the stream"},
        {Bytes{'O', 'g', 'g'}, "cut off"},
        {Bytes{}, "empty"},
    };
    int index = 0;
    for (const auto& [bytes, reason] : cases) {
        Outcome<AudioClip> clip = decodeOggVorbis(bytes, "bad.ogg");
        ASSERT_FALSE(clip) << "case " << index;
        EXPECT_THAT(clip.error(), HasSubstr(reason)) << "case " << index;
        ++index;
    }
}

TEST(AudioClipFile, TellsFormatsApartByContent) {
    const TemporaryDirectory folder;
    const std::string root = folder.path().string();
    const auto write = [&](const char* name, const Bytes& bytes) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(root + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        return root + "/" + name;
    };
    // Names that lie about the content do not matter.
    Outcome<AudioClip> wav = loadAudioClip(write("beep.ogg", makeWav({.data = {0, 0}})), "beep");
    ASSERT_TRUE(wav) << wav.error();
    EXPECT_EQ(wav.value().frameCount(), 1u);
    Outcome<AudioClip> ogg = loadAudioClip(write("tone.wav", readFixture(kToneFixture)), "tone");
    ASSERT_TRUE(ogg) << ogg.error();
    EXPECT_EQ(ogg.value().channelCount(), 2);

    // The file exists and can be read, so the refusal must come from its content.
    Outcome<AudioClip> text = loadAudioClip(write("notes.wav", {'h', 'i'}), "notes");
    ASSERT_FALSE(text);
    EXPECT_THAT(text.error(), HasSubstr("neither WAV nor Ogg Vorbis"));
    Outcome<AudioClip> missing = loadAudioClip(root + "/missing.wav", "missing");
    ASSERT_FALSE(missing);
    // The clip name passed in is just "missing", so the extension shows that the error gives the
    // path.
    EXPECT_THAT(missing.error(), HasSubstr("missing.wav"));
}

}  // namespace
}  // namespace engine
