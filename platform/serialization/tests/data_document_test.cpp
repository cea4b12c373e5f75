/*
 * Exercises parsing, file reading and node access through their public calls: values, kinds and
 * paths after a good parse, and the wording of the error after a bad one. Tests with several bad
 * inputs run them from a table, in which each row pairs an input with the message it must cause.
 * The parsing tests work on text in memory, while the file test builds a temporary folder with
 * POSIX calls.
 */
#include "platform/serialization/data_document.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

TEST(DataDocument, NodesKnowTheirPathsKindsAndValues) {
    const auto parsed = DataDocument::parse(
        R"({"objects": [{"name": "A/B~C", "x": 3, "y": 2.5, "on": true, "none": null}]})",
        "scenes/test.json");
    ASSERT_TRUE(parsed) << parsed.error();
    // The nodes passed through on the way are temporaries; `object` stays usable because it holds
    // the tree itself.
    const DataNode object = parsed.value().root().member("objects")->element(0);
    EXPECT_EQ(object.path(), "/objects/0");
    // A member whose value is null still counts as present and is listed, whereas "missing" below
    // yields no node at all.
    EXPECT_EQ(object.keys(), (std::vector<std::string>{"name", "x", "y", "on", "none"}));
    EXPECT_EQ(object.member("name")->text(), "A/B~C");
    EXPECT_EQ(object.member("x")->integer(), 3);
    EXPECT_TRUE(object.member("x")->isNumber());
    EXPECT_FALSE(object.member("y")->isInteger());
    EXPECT_DOUBLE_EQ(object.member("y")->number(), 2.5);
    EXPECT_TRUE(object.member("on")->boolean());
    EXPECT_TRUE(object.member("none")->isNull());
    EXPECT_FALSE(object.member("missing").has_value());
    EXPECT_EQ(object.member("x")->path(), "/objects/0/x");
}

TEST(DataDocument, DescribesValuesForErrorMessages) {
    // The last element is the largest unsigned 64-bit integer, about twice what a signed one can
    // hold.
    const auto parsed = DataDocument::parse(
        R"([3, 2.5, "ten", [1, 2], {}, false, 18446744073709551615])", "t.json");
    ASSERT_TRUE(parsed);
    const DataNode list = parsed.value().root();
    EXPECT_EQ(list.element(0).describe(), "the whole number 3");
    EXPECT_EQ(list.element(1).describe(), "the number 2.5");
    EXPECT_EQ(list.element(2).describe(), "the string \"ten\"");
    EXPECT_EQ(list.element(3).describe(), "a list of 2 values");
    EXPECT_EQ(list.element(4).describe(), "an empty record");
    EXPECT_EQ(list.element(5).describe(), "false");
    // Too large for a signed 64-bit integer: offered as a number, never wrapped.
    EXPECT_EQ(list.element(6).kind(), DataKind::number);
}

TEST(DataDocument, RefusesMalformedTextWithLineAndColumn) {
    // The colon after "b" is absent on the third line. The expected text stops at the word
    // "column", so the test does not depend on the exact column.
    const auto parsed = DataDocument::parse("{\n  \"a\": 1,\n  \"b\" 2\n}", "scenes/bad.json");
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().find("scenes/bad.json: malformed JSON at line 3, column"),
              std::string::npos)
        << parsed.error();
}

TEST(DataDocument, RefusesHostileTextWithOneClearMessage) {
    // 256 + 10 gives 266 levels, ten past the limit.
    const std::string deep(DataDocument::kMaxDepth + 10, '[');
    std::string deepRecord;
    for (int i = 0; i < DataDocument::kMaxDepth + 10; ++i)
        deepRecord += "{\"a\": ";
    // Each brace is closed again, so the text is well formed and depth is the only reason to
    // refuse it.
    deepRecord += "1" + std::string(DataDocument::kMaxDepth + 10, '}');
    // `expected` need only occur somewhere in the error. 1e309 lies beyond the largest double,
    // about 1.8e308, and column 12 is where that number begins: two spaces, seven characters for
    // the quoted name, a colon and a space come before it. The bytes 0xff and 0xfe never occur in
    // UTF-8.
    const struct {
        std::string what;
        std::string text;
        std::string expected;
    } cases[] = {
        {"nesting beyond the limit", deep + std::string(deep.size(), ']'),
         "deep.json: values are nested more than 256 levels deep"},
        {"a record nested beyond the limit", deepRecord, "values are nested more than"},
        {"a number beyond the range of doubles", "{\n  \"speed\": 1e309}",
         "deep.json: at line 2, column 12: the number 1e309 is too large"},
        {"a negative one", "[-1e400]", "the number -1e400 is too large"},
        {"an unterminated string", "[\"abc", "deep.json: malformed JSON at line 1, column"},
        {"nothing at all", "", "deep.json: malformed JSON"},
        {"text after the value", "{} {}", "malformed JSON"},
        {"a byte that is not text", std::string("[\"\xff\xfe\"]"), "malformed JSON"},
    };
    for (const auto& c : cases) {
        const auto parsed = DataDocument::parse(c.text, "deep.json");
        ASSERT_FALSE(parsed) << c.what;
        EXPECT_NE(parsed.error().find(c.expected), std::string::npos)
            << c.what << ": " << parsed.error();
    }
}

TEST(DataDocument, ARepeatedMemberNameKeepsTheLaterValueInItsFirstPlace) {
    // The second "a" replaces the value 1 but not the position, so the keys read "a", "b" and not
    // "b", "a".
    const auto parsed = DataDocument::parse(R"({"a": 1, "b": [2], "a": {"c": 3}})", "t.json");
    ASSERT_TRUE(parsed) << parsed.error();
    const DataNode root = parsed.value().root();
    EXPECT_EQ(root.keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(root.member("a")->member("c")->integer(), 3);
    EXPECT_EQ(root.member("b")->element(0).integer(), 2);
}

TEST(DataDocument, LargeListsAndRecordsParseInOnePass) {
    // Hundreds of thousands of values: a reader that copies or searches per value takes
    // minutes here (hours under the sanitizers).
    std::string list = "[";
    // The comma goes before each element but the first, which leaves no trailing comma for the
    // parser to refuse.
    for (int i = 0; i < 400'000; ++i)
        list += i == 0 ? "{}" : ",{}";
    list += "]";
    const auto parsedList = DataDocument::parse(list, "list.json");
    ASSERT_TRUE(parsedList) << parsedList.error();
    EXPECT_EQ(parsedList.value().root().size(), 400'000u);

    std::string record = "{";
    // All names differ, "k0" to "k99999", so a parser that looks for repeated names by scanning
    // the earlier members would do billions of comparisons.
    for (int i = 0; i < 100'000; ++i)
        record += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\": " + std::to_string(i);
    record += "}";
    const auto parsedRecord = DataDocument::parse(record, "record.json");
    ASSERT_TRUE(parsedRecord) << parsedRecord.error();
    EXPECT_EQ(parsedRecord.value().root().size(), 100'000u);
    // The last key shows that file order survives at this size too.
    EXPECT_EQ(parsedRecord.value().root().keys().back(), "k99999");
}

TEST(DataDocument, ReadsOnlyPlainFilesOfALimitedSize) {
    // mkdtemp() replaces the X's in this string, so the folder path may be built from it only
    // after that call.
    std::string pattern = (std::filesystem::temp_directory_path() / "gloom_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder(pattern);
    const std::filesystem::path pipe = folder / "pipe.json";
    // Opening a pipe that has no writer normally blocks, so a reader that opened the file before
    // checking its type would hang here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path large = folder / "large.json";
    // The temporary stream closes at the end of the statement, so the file exists with its one
    // byte before it is resized.
    std::ofstream(large).put('[');
    // Extends the file to 33554433 bytes, one past the limit, without writing the content out.
    std::filesystem::resize_file(large, DataDocument::kMaxFileBytes + 1);
    const struct {
        std::filesystem::path file;
        std::string expected;
    } cases[] = {
        {"/nonexistent/file.json", "scenes/x.json: does not exist"},
        {folder, "scenes/x.json: is a folder, not a file"},
        {pipe, "scenes/x.json: is a named pipe, not a file"},
        {large, "scenes/x.json: is 33554433 bytes; at most 33554432 are read"},
    };
    // The whole message is compared, which also proves that it names the source given and not the
    // real path on disk.
    for (const auto& c : cases) {
        const auto read = DataDocument::read(c.file, "scenes/x.json");
        ASSERT_FALSE(read) << c.file;
        EXPECT_EQ(read.error(), c.expected);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
