/*
 * Checks that LoadExtensions fills the global GL function pointers and raises an error naming the
 * first entry it cannot find. The pointers are globals shared by the tests in a process, so each
 * test makes its own window and performs its own load instead of relying on an earlier one.
 * Missing entries are simulated with HideProcAddresses, whose list stays in force until it is
 * replaced by an empty one.
 */
#include <string>
#include <vector>

#include "ExpectRaises.h"
#include "Extensions.h"
#include "ProcAddressSeam.h"
#include "WindowFixture.h"

namespace {

// Copies the pointers' present values, so it must be called after the load it is to check. The
// cast to void* lets functions of different signatures share one vector.
std::vector<void*> AllEntryPoints() {
    return {
        reinterpret_cast<void*>(glTexImage3D),          reinterpret_cast<void*>(glCreateShader),
        reinterpret_cast<void*>(glDeleteShader),        reinterpret_cast<void*>(glShaderSource),
        reinterpret_cast<void*>(glCompileShader),       reinterpret_cast<void*>(glAttachShader),
        reinterpret_cast<void*>(glDetachShader),        reinterpret_cast<void*>(glGetShaderiv),
        reinterpret_cast<void*>(glGetShaderInfoLog),    reinterpret_cast<void*>(glCreateProgram),
        reinterpret_cast<void*>(glDeleteProgram),       reinterpret_cast<void*>(glLinkProgram),
        reinterpret_cast<void*>(glUseProgram),          reinterpret_cast<void*>(glGetProgramiv),
        reinterpret_cast<void*>(glGetProgramInfoLog),   reinterpret_cast<void*>(glActiveTexture),
        reinterpret_cast<void*>(glGetUniformLocation),  reinterpret_cast<void*>(glUniform1f),
        reinterpret_cast<void*>(glUniform2f),           reinterpret_cast<void*>(glUniform3f),
        reinterpret_cast<void*>(glUniform4f),           reinterpret_cast<void*>(glUniform1i),
        reinterpret_cast<void*>(glUniform2i),           reinterpret_cast<void*>(glUniform3i),
        reinterpret_cast<void*>(glUniform4i),           reinterpret_cast<void*>(glUniformMatrix4fv),
        reinterpret_cast<void*>(glGenRenderbuffers),    reinterpret_cast<void*>(glDeleteRenderbuffers),
        reinterpret_cast<void*>(glBindRenderbuffer),    reinterpret_cast<void*>(glRenderbufferStorage),
        reinterpret_cast<void*>(glGenFramebuffers),     reinterpret_cast<void*>(glDeleteFramebuffers),
        reinterpret_cast<void*>(glBindFramebuffer),     reinterpret_cast<void*>(glFramebufferTexture2D),
        reinterpret_cast<void*>(glFramebufferTextureLayer), reinterpret_cast<void*>(glFramebufferRenderbuffer),
        reinterpret_cast<void*>(glDrawBuffers),         reinterpret_cast<void*>(glGenBuffers),
        reinterpret_cast<void*>(glDeleteBuffers),       reinterpret_cast<void*>(glBindBuffer),
        reinterpret_cast<void*>(glBufferData),          reinterpret_cast<void*>(glClientActiveTexture),
    };
}

TEST(ExtensionsTest, LoadsAllEntryPointsWithAContext) {
    // The window comes first because looking up entry points needs a current context.
    GLWindow window("extensions", false, 64, 64, productionStyle);
    LoadExtensions();
    std::vector<void*> entryPoints = AllEntryPoints();
    ASSERT_EQ(entryPoints.size(), 42u);
    // The printed index is the position in AllEntryPoints, counted from 0: a 6 means
    // glDetachShader.
    for (size_t index = 0; index < entryPoints.size(); ++index) EXPECT_NE(entryPoints[index], nullptr) << index;

    // The loaded pointers reach the driver.
    GLuint shader = glCreateShader(GL_VERTEX_SHADER);
    // glCreateShader returns 0 on failure, so a nonzero name shows that the call really worked.
    EXPECT_NE(shader, 0u);
    glDeleteShader(shader);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(ExtensionsTest, TheLookupAnswersNullForWhatTheContextLacks) {
    GLWindow window("extensions", false, 64, 64, productionStyle);
    EXPECT_NE(wglGetProcAddress("glCreateShader"), nullptr);
    EXPECT_NE(wglGetProcAddress("glFramebufferTextureLayer"), nullptr);
    // Some systems' lookups, GLX among them, may return an address even for a name they do not
    // know. The wgl lookup has to answer null here, or a missing entry would pass for a loaded
    // one.
    for (const char* name : {"glNoSuchEntryPoint", "glCreateShaderObjectXYZ", "wglNoSuchEntryPoint", ""})
        EXPECT_EQ(wglGetProcAddress(name), nullptr) << name;
}

TEST(ExtensionsTest, WithoutAContextTheFirstEntryFails) {
    GLWindow window("extensions", false, 64, 64, productionStyle);
    window.Destroy();
    ExpectRaises([] { LoadExtensions(); }, "Could not load extension procedure: glTexImage3D", "src\\Extensions", 10);
    // Holds even if an earlier test loaded this pointer: the failed lookup must overwrite the old
    // address with null.
    EXPECT_EQ(reinterpret_cast<void*>(glTexImage3D), nullptr);
}

TEST(ExtensionsTest, ReportsTheFirstMissingEntryInTableOrder) {
    struct Case {
        std::vector<std::string> missing;
        const char* reported;
    };
    // The cases hide the last entry, two in the middle and the first. The middle pair is listed in
    // reverse, so glDetachShader is reported for its place in the table and not for its place in
    // the list.
    const Case cases[] = {
        {{"glClientActiveTexture"}, "Could not load extension procedure: glClientActiveTexture"},
        {{"glBufferData", "glDetachShader"}, "Could not load extension procedure: glDetachShader"},
        {{"glTexImage3D"}, "Could not load extension procedure: glTexImage3D"},
    };
    GLWindow window("extensions", false, 64, 64, productionStyle);
    for (const Case& c : cases) {
        HideProcAddresses(c.missing);
        ExpectRaises([] { LoadExtensions(); }, c.reported, "src\\Extensions", 10);
    }
    // Lifts the hiding, which would otherwise make later loads fail.
    HideProcAddresses({});

    // The entries before the failing one were set; it stays null.
    HideProcAddresses({"glDetachShader"});
    // A bare check that it throws is enough, as the loop above covers the message; what matters
    // here is the state left behind.
    EXPECT_ANY_THROW(LoadExtensions());
    HideProcAddresses({});
    // glAttachShader comes directly before glDetachShader, so the two checks sit on either side of
    // the point where loading stopped.
    EXPECT_NE(reinterpret_cast<void*>(glAttachShader), nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(glDetachShader), nullptr);
}

}  // namespace
