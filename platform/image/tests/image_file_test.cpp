/*
 * Exercises loadImage and writePng against real files in a temporary directory. One test writes a
 * picture and reads it back, one checks that refused writes leave nothing behind, and one derives
 * broken files from a good PNG so that the different failure stages of loading are reached in
 * turn.
 */
#include "platform/image/image_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/testing/file_contents.h"
#include "platform/testing/temporary_directory.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

/// A small picture whose every pixel differs, alpha included, so a swapped channel, a flipped
/// row order or a dropped alpha shows up in the comparison.
Image distinctPixels() {
    Image image(3, 2);
    for (std::int32_t y = 0; y < image.height(); ++y) {
        for (std::int32_t x = 0; x < image.width(); ++x) {
            // Runs from 0 at (0, 0) to 40 * 5 = 200 at (2, 1), so it fits a byte without wrapping.
            // Alpha depends on x alone: 255, 225, 195.
            const auto v = static_cast<std::uint8_t>(40 * (x + 3 * y));
            image.setPixel(x, y,
                           {v, static_cast<std::uint8_t>(255 - v), 7,
                            static_cast<std::uint8_t>(255 - 30 * x)});
        }
    }
    return image;
}

TEST(ImageFile, PngRoundTripKeepsEveryPixel) {
    TemporaryDirectory folder;
    const auto path = folder.path() / "picture.png";
    const Image original = distinctPixels();

    ASSERT_EQ(writePng(path, original), std::nullopt);
    const ImageLoadResult loaded = loadImage(path);

    // Must stop the test here, since the next line dereferences the optional.
    ASSERT_TRUE(loaded.image.has_value()) << loaded.error;
    EXPECT_EQ(*loaded.image, original);
    // The picture being the sole entry shows that the atomic write left no temporary file beside
    // it.
    EXPECT_EQ(folder.entries(), std::set<std::string>{"picture.png"});
}

TEST(ImageFile, WritingRefusesEmptyImagesAndUnwritablePaths) {
    TemporaryDirectory folder;
    const auto missingFolder = folder.path() / "missing" / "shot.png";

    const auto empty = writePng(folder.path() / "empty.png", Image());
    // The parent folder is never created, so encoding succeeds and the failure comes from the file
    // write.
    const auto unwritable = writePng(missingFolder, distinctPixels());

    ASSERT_TRUE(empty.has_value());
    EXPECT_THAT(*empty, HasSubstr("empty"));
    ASSERT_TRUE(unwritable.has_value());
    EXPECT_THAT(*unwritable, HasSubstr(missingFolder.string()));
    EXPECT_TRUE(folder.entries().empty());
}

TEST(ImageFile, DamagedOrMissingFilesAreErrorsNamingTheFile) {
    TemporaryDirectory folder;
    ASSERT_EQ(writePng(folder.path() / "good.png", distinctPixels()), std::nullopt);
    const std::string good = readFileContents(folder.path() / "good.png");

    // Width and height live at bytes 16..23 of a PNG (inside IHDR), big-endian.
    std::string huge = good;
    // The explicit length of 8 is needed because the bytes include zeros; a plain C string would
    // end at the first one. The rest of the file stays as it was, so only the announced size is
    // wrong.
    huge.replace(16, 8, std::string("\x00\x00\x2e\xe0\x00\x00\x2e\xe0", 8));  // 12000 x 12000

    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Each reason pins the stage that refuses the file. Half a PNG still has its header, so it
    // gets past the header check and fails in decoding, while garbage and an empty file fail at
    // the header.
    const Case cases[] = {
        {"truncated.png", good.substr(0, good.size() / 2), "damaged"},
        {"garbage.png", "this is not an image at all", "not a readable image"},
        {"empty.png", "", "not a readable image"},
        {"huge.png", huge, "beyond the limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder.path() / c.name;
        ASSERT_TRUE(writeFileContents(path, c.bytes));
        const ImageLoadResult result = loadImage(path);
        EXPECT_FALSE(result.image.has_value());
        EXPECT_THAT(result.error, HasSubstr(path.string()));
        EXPECT_THAT(result.error, HasSubstr(c.reason));
    }

    const ImageLoadResult missing = loadImage(folder.path() / "absent.png");
    EXPECT_FALSE(missing.image.has_value());
    // This text comes from strerror for the failed open, not from the decoder.
    EXPECT_THAT(missing.error, HasSubstr("No such file"));
}

}  // namespace
}  // namespace engine
