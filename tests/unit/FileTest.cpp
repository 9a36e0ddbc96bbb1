/*
 * Round-trips small files through gtest's temporary folder: WriteFile stores exact bytes and
 * returns the path, and ReadTextFile must give them back up to the first zero byte. Paths that
 * cannot be opened must raise an error quoting the path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ExpectRaises.h"
#include "File.h"

namespace {

std::string WriteFile(const char* name, const std::string& bytes) {
    std::string path = testing::TempDir() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}

}  // namespace

TEST(ReadTextFile, ReadsTheWholeFileUnchanged) {
    std::string text(10000, 'x');
    // These six bytes make the file 10006 long, and the "\r\n" would come back changed if the
    // reader translated line ends.
    text += "\r\nend\n";
    Oru::String read = ReadTextFile(WriteFile("whole.txt", text).c_str());
    EXPECT_EQ(std::string(read.GetData()), text);
}

TEST(ReadTextFile, EmptyFileGivesEmptyNotNullString) {
    Oru::String read = ReadTextFile(WriteFile("empty.txt", "").c_str());
    EXPECT_EQ(read.GetLength(), 0);
    ASSERT_NE(read.GetData(), nullptr);
}

TEST(ReadTextFile, StopsAtFirstZeroByte) {
    // The explicit length of 5 keeps the bytes behind the zero, which a plain literal would lose.
    Oru::String read = ReadTextFile(WriteFile("zero.txt", std::string("ab\0cd", 5)).c_str());
    EXPECT_EQ(read.GetLength(), 2);
}

TEST(ReadTextFile, UnopenablePathsRaiseWithTheQuotedPath) {
    const struct { Oru::String path; const char* message; } cases[] = {
        {"Data/missing.vert", "Could not open input file: \"Data/missing.vert\""},
        {"", "Could not open input file: \"\""},
        {Oru::String(), "Could not open input file: \"\""},
    };
    for (const auto& c : cases) ExpectRaises([&] { ReadTextFile(c.path); }, c.message, "src\\File", 11);
}
