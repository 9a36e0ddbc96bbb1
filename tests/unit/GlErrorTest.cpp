/*
 * Checks that GlErrorMessage puts a fixed prefix before GLU's text, or before the code in four hex
 * digits where GLU has none.
 */
#include <gtest/gtest.h>

#include "GlError.h"

TEST(GlErrorMessage, NamesTheErrorWithGluTextOrItsCode) {
    const struct {
        GLenum error;
        const char* message;
    } cases[] = {
        {GL_INVALID_ENUM, "GL error has occurred: invalid enumerant"},
        {GL_INVALID_VALUE, "GL error has occurred: invalid value"},
        {GL_OUT_OF_MEMORY, "GL error has occurred: out of memory"},
        {0x0507, "GL error has occurred: unknown error 0x0507"},  // context lost: GLU has no text
        {0x9999, "GL error has occurred: unknown error 0x9999"},
    };
    // The returned string lives until the comparison ends, so its data stays valid.
    for (const auto& c : cases) EXPECT_STREQ(GlErrorMessage(c.error).GetData(), c.message);
}
