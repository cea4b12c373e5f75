/*
 * Moves pictures between files and RGBA8 memory. Loading reads the whole file, then checks its
 * length, its header and its dimensions before decoding, and every failing step leaves through
 * loadFailure, so a result never carries both a picture and a message. Writing applies the same
 * size limits, encodes into a string in memory and hands over to the atomic write only once
 * encoding has succeeded, so a failed encoding never touches the target.
 */
#include "platform/image/image_file.h"

#include <stb_image.h>
#include <stb_image_write.h>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/files/atomic_file_write.h"

namespace engine {

namespace {

constexpr int kChannels = 4;

ImageLoadResult loadFailure(const std::filesystem::path& path, const std::string& reason) {
    return {std::nullopt, "cannot load image '" + path.string() + "': " + reason};
}

// Both sides are tested before the product, and the 64-bit parameters keep that product from
// overflowing: 50000 x 50000 is 2,500,000,000, already more than a 32-bit int holds.
bool withinLimits(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= Image::kMaxSide && height <= Image::kMaxSide &&
           width * height <= Image::kMaxPixels;
}

std::string sizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// stb_image remembers only its latest failure, so call this straight after the call that failed.
std::string decoderReason() {
    const char* reason = stbi_failure_reason();
    return reason != nullptr ? reason : "unknown reason";
}

// Write callback for stb_image_write; `context` is the std::string that writePng passes in.
// Appending keeps earlier bytes if the encoder delivers its output in pieces.
void appendToString(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

ImageLoadResult loadImage(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return loadFailure(path, std::strerror(errno));
    }
    const std::streamoff fileSize = in.tellg();
    // tellg gives -1 on failure. The upper bound exists because stb_image takes the length as an
    // int, which makes the narrowing of `size` below lossless.
    if (fileSize < 0 || fileSize > INT_MAX) {
        return loadFailure(path, fileSize < 0 ? "not a regular file" : "file too large");
    }
    std::vector<char> file(static_cast<std::size_t>(fileSize));
    // Opening with `ate` left the position at the end, where a read would get nothing.
    in.seekg(0);
    // A short read fails too. An empty file passes here with zero bytes and is turned down by the
    // header check.
    if (!in.read(file.data(), fileSize)) {
        return loadFailure(path, "read error");
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(file.data());
    const int size = static_cast<int>(file.size());

    // The header is checked first so that a hostile size never reaches the decoder's allocation.
    int width = 0;
    int height = 0;
    int channelsInFile = 0;
    if (stbi_info_from_memory(data, size, &width, &height, &channelsInFile) == 0) {
        return loadFailure(path, "not a readable image (" + decoderReason() + ")");
    }
    if (!withinLimits(width, height)) {
        return loadFailure(path, "size " + sizeText(width, height) + " is beyond the limit of " +
                                     std::to_string(Image::kMaxSide) + " per side and " +
                                     std::to_string(Image::kMaxPixels) + " pixels");
    }
    // Asking for kChannels makes the decoder expand or convert whatever the file holds to four
    // bytes per pixel; channelsInFile still reports the file's own count and is not used for
    // sizes.
    stbi_uc* pixels =
        stbi_load_from_memory(data, size, &width, &height, &channelsInFile, kChannels);
    if (pixels == nullptr) {
        return loadFailure(path, "damaged image (" + decoderReason() + ")");
    }
    const std::size_t byteCount =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels;
    // The decoder's buffer must go back through stbi_image_free, so the pixels are copied into a
    // vector the Image can take over.
    std::vector<std::uint8_t> bytes(pixels, pixels + byteCount);
    stbi_image_free(pixels);
    return {Image(width, height, std::move(bytes)), {}};
}

std::optional<std::string> writePng(const std::filesystem::path& path, const Image& image) {
    if (image.empty()) {
        return "cannot write '" + path.string() + "': the image is empty";
    }
    if (!withinLimits(image.width(), image.height())) {
        return "cannot write '" + path.string() + "': size " +
               sizeText(image.width(), image.height()) + " is beyond the limit";
    }
    std::string encoded;
    // The last argument is the row stride in bytes: a picture 3 pixels wide has rows of 12.
    const int written =
        stbi_write_png_to_func(appendToString, &encoded, image.width(), image.height(), kChannels,
                               image.bytes().data(), image.width() * kChannels);
    if (written == 0) {
        return "cannot write '" + path.string() + "': PNG encoding failed";
    }
    return writeFileAtomically(path, encoded);
}

}  // namespace engine
