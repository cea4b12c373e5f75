/*
 * Turns a folder of saved inputs into one test run: the regular files are gathered and sorted
 * first, then each is read whole and handed to the target within the calling test.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/testing/fuzz_target.h"

namespace engine {

void replayFuzzCorpus(const char* corpus, FuzzTarget target) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(corpus, error)) {
        if (entry.is_regular_file(error))
            files.push_back(entry.path());
    }
    // A folder that cannot be opened gives an end iterator, so the loop above is skipped and the
    // error is still set here; a failed ASSERT leaves this function.
    ASSERT_FALSE(error) << "cannot list " << corpus << ": " << error.message();
    ASSERT_FALSE(files.empty()) << "no inputs in " << corpus;
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << "cannot read " << file.string();
        const std::vector<std::uint8_t> input{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        target(input.empty() ? nullptr : input.data(), input.size());
    }
}

}  // namespace engine
