/*
 * Covers what an exception keeps of its message, file and line, and how these are laid out in the
 * text of a fatal report.
 */
#include <gtest/gtest.h>
#include <oru/Exception.h>

using Oru::Exception;
using Oru::String;

TEST(Exception, SharesItsStringsAndKeepsTheLine) {
    String message("Could not create window"), file("src\\Window");
    Exception error(message, file, 70);
    // Comparing the data pointers, not the characters, shows that the exception shares the
    // string's buffer.
    EXPECT_EQ(error.GetMessageText().GetData(), message.GetData());
    EXPECT_EQ(error.GetFile().GetData(), file.GetData());
    EXPECT_EQ(error.GetLine(), 70);
    Exception copy(error);
    // The three holders are message, error and copy.
    EXPECT_EQ(message.GetReferenceCount(), 3);
    EXPECT_EQ(copy.GetLine(), 70);
}

// A message's own final newline is kept: in the second case it precedes the two that the report
// adds, making three in a row.
TEST(Exception, FatalReportText) {
    const struct { const char* message; const char* file; int line; const char* report; } cases[] = {
        {"Could not load extension procedure: glTexImage3D", "src\\Extensions", 10,
         "Could not load extension procedure: glTexImage3D\n\nFile: src\\Extensions\nLine: 10"},
        {"Program link failed:\n", "src\\Program", 21, "Program link failed:\n\n\nFile: src\\Program\nLine: 21"},
        {"Index out of bounds", "oru\\include\\Oru/List", 147,
         "Index out of bounds\n\nFile: oru\\include\\Oru/List\nLine: 147"},
        {"x", "Demo", 9, "x\n\nFile: Demo\nLine: 9"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Oru::FatalReportText(Exception(c.message, c.file, c.line)).GetData(), c.report);
}
