#include "platform/files/atomic_file_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/testing/temporary_directory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AtomicFileWriteTest : public ::testing::Test {
  protected:
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    int entries() const {
        return static_cast<int>(std::distance(fs::directory_iterator(root_), {}));
    }
    TemporaryDirectory folder_;
    fs::path root_ = folder_.path();
};

TEST_F(AtomicFileWriteTest, WritesAndReplacesWholeContentsWithTheGivenMode) {
    const fs::path file = root_ / "session.txt";
    const std::string binary("a\0b\nlong line", 13);
    ASSERT_EQ(writeFileAtomically(file, binary, 0600), std::nullopt);
    EXPECT_EQ(read(file), binary);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_EQ(writeFileAtomically(file, "short"), std::nullopt);
    EXPECT_EQ(read(file), "short");
    ASSERT_EQ(writeFileAtomically(file, ""), std::nullopt);
    EXPECT_EQ(read(file), "");
    EXPECT_EQ(entries(), 1);  // no temporary files left behind
}

TEST_F(AtomicFileWriteTest, FailureLeavesTheTargetAndNoTemporary) {
    const fs::path directoryTarget = root_ / "occupied";
    fs::create_directory(directoryTarget);
    std::ofstream(directoryTarget / "inside") << "kept";

    const std::optional<std::string> renameError = writeFileAtomically(directoryTarget, "new");
    ASSERT_TRUE(renameError.has_value());
    EXPECT_NE(renameError->find(directoryTarget.string()), std::string::npos) << *renameError;
    EXPECT_EQ(read(directoryTarget / "inside"), "kept");
    EXPECT_EQ(entries(), 1);

    const std::optional<std::string> createError =
        writeFileAtomically(root_ / "missing" / "file", "new");
    ASSERT_TRUE(createError.has_value());
    EXPECT_NE(createError->find("create temporary file"), std::string::npos) << *createError;
    EXPECT_EQ(entries(), 1);
}

}  // namespace
}  // namespace engine
