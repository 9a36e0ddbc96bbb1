#include "GLContextFixture.h"

#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

// The video subsystem stays up until the process ends. Closing it closes the
// X display, and Mesa then unloads its driver; LeakSanitizer, which runs at
// exit, no longer sees the driver's globals and would report what they still
// point to as leaked.
//
// Mesa's on-disk shader cache stays off: tests write nothing into the user's
// cache, and with the driver still loaded at exit the cache's worker makes
// LeakSanitizer's thread scan crash.
//
// The sanitizer build renders with softpipe rather than llvmpipe: LLVM's code
// generator leaves allocations that LeakSanitizer reports from code it cannot
// name, so they could be neither suppressed nor told apart from ours.
void GLContextFixture::SetUp() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
#ifdef __SANITIZE_ADDRESS__
        setenv("GALLIUM_DRIVER", "softpipe", 0);
#endif
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    window = SDL_CreateWindow("gl test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_GL_MakeCurrent(window, context), 0) << SDL_GetError();
    LoadExtensions();
}

void GLContextFixture::TearDown() {
    for (const std::string& path : written) std::remove(path.c_str());
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
}

std::string GLContextFixture::TempPath(const std::string& name) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string path = testing::TempDir() + "gl_" + test->test_suite_name() + "_" + test->name() + "_" + name;
    written.push_back(path);
    return path;
}

std::string GLContextFixture::WriteText(const std::string& name, const std::string& text) {
    std::string path = TempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string GLContextFixture::WritePicture(const std::string& name, int width, int height, int components,
                                           const std::vector<unsigned char>& pixels) {
    std::string path = TempPath(name);
    bool jpeg = name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
    int written = jpeg ? stbi_write_jpg(path.c_str(), width, height, components, pixels.data(), 100)
                       : stbi_write_png(path.c_str(), width, height, components, pixels.data(), width * components);
    EXPECT_NE(written, 0) << "could not write " << path;
    return path;
}

GLint GLContextFixture::GetInteger(GLenum name) {
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

std::vector<unsigned char> ReadTexels(GLenum image) {
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(image, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(image, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<unsigned char> texels(static_cast<size_t>(width) * height * 4);
    glGetTexImage(image, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

std::vector<unsigned char> ReadPixels(int x, int y, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
