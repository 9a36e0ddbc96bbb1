#pragma once

#include <gtest/gtest.h>

#include <oru/Exception.h>

#include <string>

// Checks that action raises an Oru::Exception with exactly this message,
// file field and line.
template <typename Action>
void ExpectRaises(Action action, const std::string& message, const char* file, int line) {
    try {
        action();
        ADD_FAILURE() << "nothing raised; expected \"" << message << "\"";
    } catch (const Oru::Exception& error) {
        EXPECT_EQ(std::string(error.GetMessageText().GetData()), message);
        EXPECT_STREQ(error.GetFile().GetData(), file);
        EXPECT_EQ(error.GetLine(), line);
    }
}
