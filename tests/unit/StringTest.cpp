/*
 * Pins down how Oru::String treats null and empty text, index bounds, shared buffers,
 * concatenation and integers. Equal GetData pointers show that two strings share a buffer, and
 * GetReferenceCount tells how many hold it. Index errors are caught by Raised and handed to
 * ExpectIndexError, which compares message, file and line.
 */
#include <gtest/gtest.h>
#include <oru/String.h>

#include <string>

using Oru::String;

namespace {

// Runs the call and returns the exception it raised; fails the test if none.
template <typename Call>
Oru::Exception Raised(Call call) {
    try {
        call();
    } catch (const Oru::Exception& error) {
        return error;
    }
    // ADD_FAILURE records the failure and carries on, so a value must still be returned. A fatal
    // ASSERT would not compile in a function that returns something.
    ADD_FAILURE() << "no Oru::Exception raised";
    return Oru::Exception("", "", 0);
}

// The line number is compared exactly: callers expect 109 for a null string and 110 for a bad
// index, so a change to the number the exception carries must be followed here.
void ExpectIndexError(const Oru::Exception& error, const char* message, int line) {
    EXPECT_STREQ(error.GetMessageText().GetData(), message);
    EXPECT_STREQ(error.GetFile().GetData(), "oru\\include\\oru\\String");
    EXPECT_EQ(error.GetLine(), line);
}

}  // namespace

TEST(String, NullStringHasNoBufferAndCannotBeIndexed) {
    String null;
    EXPECT_EQ(null.GetLength(), 0);
    EXPECT_EQ(null.GetData(), nullptr);
    EXPECT_EQ(null.GetReferenceCount(), 0);
    ExpectIndexError(Raised([&] { (void)null[0]; }), "Cannot index empty string", 109);
}

TEST(String, EmptyTextHoldsOnlyTheTerminator) {
    String empty("");
    EXPECT_EQ(empty.GetLength(), 0);
    ASSERT_NE(empty.GetData(), nullptr);
    EXPECT_STREQ(empty.GetData(), "");
    EXPECT_EQ(empty[0], '\0');
    // Valid indices run from 0 to the length inclusive. With length 0 that leaves index 0, and a
    // negative index is refused, not counted from the end.
    ExpectIndexError(Raised([&] { (void)empty[1]; }), "Index out of bounds", 110);
    ExpectIndexError(Raised([&] { (void)empty[-1]; }), "Index out of bounds", 110);
}

TEST(String, IndexAtLengthYieldsTerminatorAndBeyondRaises) {
    String abc("abc");
    EXPECT_EQ(abc[0], 'a');
    EXPECT_EQ(abc[2], 'c');
    EXPECT_EQ(abc[3], '\0');
    ExpectIndexError(Raised([&] { (void)abc[4]; }), "Index out of bounds", 110);
}

TEST(String, CopiesShareOneBufferUntilTheLastLetsGo) {
    // The first string lives on the heap so that it can be destroyed while the second still holds
    // the buffer: the count drops from 2 to 1 and the text stays readable.
    String* first = new String("shared");
    String second(*first);
    EXPECT_EQ(first->GetData(), second.GetData());
    EXPECT_EQ(second.GetReferenceCount(), 2);
    delete first;
    EXPECT_EQ(second.GetReferenceCount(), 1);
    EXPECT_STREQ(second.GetData(), "shared");
}

TEST(String, AssignmentSharesAndSelfAssignmentChangesNothing) {
    String a("left"), b("right");
    a = b;
    EXPECT_EQ(a.GetData(), b.GetData());
    EXPECT_EQ(b.GetReferenceCount(), 2);
    // The count must stay at 2; taking a new reference without dropping the old one would make it
    // 3.
    String& self = a;
    a = self;
    EXPECT_EQ(a.GetReferenceCount(), 2);
    EXPECT_STREQ(a.GetData(), "right");
}

TEST(String, ConcatenatingNothingSharesTheLeftBuffer) {
    String left("abc");
    String withEmpty = left + "";
    String withNull = left + String();
    EXPECT_EQ(withEmpty.GetData(), left.GetData());
    EXPECT_EQ(withNull.GetData(), left.GetData());
    // The three holders are left, withEmpty and withNull.
    EXPECT_EQ(left.GetReferenceCount(), 3);
    EXPECT_EQ((String() + String()).GetData(), nullptr);
}

// Sharing is one-sided: even when the left side adds no characters, the right text is copied into
// a fresh buffer, so the count of right stays 1.
TEST(String, ConcatenationMakesOneNewBufferNeverSharingTheRight) {
    String right("x");
    String fromNull = String() + right;
    EXPECT_NE(fromNull.GetData(), right.GetData());
    EXPECT_STREQ(fromNull.GetData(), "x");
    EXPECT_EQ(fromNull.GetReferenceCount(), 1);
    EXPECT_EQ(right.GetReferenceCount(), 1);

    String fromEmpty = String("") + right;
    EXPECT_NE(fromEmpty.GetData(), right.GetData());

    String joined = String("ab") + "cd";
    EXPECT_STREQ(joined.GetData(), "abcd");
    EXPECT_EQ(joined.GetLength(), 4);
    EXPECT_STREQ(("pre" + String("fix")).GetData(), "prefix");
}

TEST(String, ConstructionStopsAtFirstZero) {
    const char text[] = {'a', 'b', 0, 'c', 0};
    EXPECT_EQ(String(text).GetLength(), 2);
    EXPECT_EQ(String(static_cast<const char*>(nullptr)).GetData(), nullptr);
}

TEST(String, DecimalTextOfIntegers) {
    const struct { long long value; const char* text; } cases[] = {
        {0, "0"}, {7, "7"}, {10, "10"}, {147, "147"}, {2147483647, "2147483647"},
        {9223372036854775807LL, "9223372036854775807"}, {-45, "-45"},
    };
    for (const auto& c : cases) EXPECT_STREQ(String(c.value).GetData(), c.text) << c.value;
    // A literal 0 could also pass for a null pointer; it must give the digit, not a null string.
    EXPECT_STREQ(String(0).GetData(), "0");
    EXPECT_STREQ((String("Line: ") + 45).GetData(), "Line: 45");
}
