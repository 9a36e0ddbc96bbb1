#include "GLContextFixture.h"

#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

// Mesa's on-disk shader cache stays off: tests write nothing into the user's
// cache, and with the driver still loaded at exit the cache's worker makes
// LeakSanitizer's thread scan crash.
//
// The sanitizer build renders with softpipe rather than llvmpipe: LLVM's code
// generator leaves allocations that LeakSanitizer reports from code it cannot
// name, so they could be neither suppressed nor told apart from ours.
void GLContextFixture::SetUp() {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
#ifdef __SANITIZE_ADDRESS__
    setenv("GALLIUM_DRIVER", "softpipe", 0);
#endif
    window = std::make_unique<GLWindow>("gl test", false, 64, 64, WS_OVERLAPPEDWINDOW);
    LoadExtensions();
}

void GLContextFixture::TearDown() {
    for (const std::string& path : written) std::remove(path.c_str());
    window.reset();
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
