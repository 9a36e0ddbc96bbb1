/*
 * Checks that MessageBoxA writes the caption and the text to stderr, each followed by a newline,
 * when no box is shown. It returns IDOK if dialogs are turned off and 0 if there is no display.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Win32.h"

namespace {

TEST(MessageBoxTest, WithDialogsOffWritesCaptionAndTextToStderrOnly) {
    setenv("DEMO_NO_DIALOG", "1", 1);
    testing::internal::CaptureStderr();
    int result = MessageBoxA(nullptr, "Could not open\n\nFile: Demo\nLine: 1", "Fatal Error", MB_ICONERROR);
    std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(written, "Fatal Error\nCould not open\n\nFile: Demo\nLine: 1\n");
}

// Run in a fresh process without a display, where no box can be shown.
TEST(MessageBoxTest, WithoutADisplayStillWritesToStderrAndReturns) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child's exit status carries the result, 0 only if MessageBoxA returned 0, and its
    // environment changes do not reach the other tests.
    EXPECT_EXIT(
        {
            unsetenv("DEMO_NO_DIALOG");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            std::exit(MessageBoxA(nullptr, "the text", "the caption", MB_ICONERROR) == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "the caption\nthe text\n");
}

}  // namespace
