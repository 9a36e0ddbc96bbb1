/*
 * Rewrites the files behind a resource and calls its make again, checking after each attempt what
 * the fixture holds. A failed make must throw, report the file at fault and leave the old objects
 * in place; a good one must put new content there. The program test also draws after each step, so
 * it checks the working result as well as the pointers. The paths stay the same throughout, and
 * only the files' contents change.
 */
#include <gtest/gtest.h>

#include <oru/Exception.h>

#include <memory>
#include <string>
#include <vector>

#include "GLContextFixture.h"
#include "Program.h"
#include "Resource.h"
#include "Shader.h"
#include "ShaderProgram.h"
#include "Texture.h"

// The effects' resources, made and made again from files as the preview
// does when a file changes: a new one replaces the old only when it built.

namespace {

const char* const passThroughVertex = "#version 110\nvoid main() { gl_Position = gl_Vertex; }\n";
const char* const redFragment = "#version 110\nvoid main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n";
const char* const greenFragment = "#version 110\nvoid main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";

class ResourceTest : public GLContextFixture {
protected:
    // Both resources go before the base TearDown, while the context still exists. Deleting a null
    // texture does nothing, so the program test needs no special case.
    void TearDown() override {
        program.reset();
        delete texture;
        GLContextFixture::TearDown();
    }

    // The red and green of the centre pixel the program draws.
    std::vector<unsigned char> DrawnColour() {
        // Clearing to black gives {0, 0} if nothing is drawn, which matches neither the red {255,
        // 0} nor the green {0, 255}.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program->program->id);
        // The vertex stage passes positions through unchanged, so this rectangle fills the whole
        // viewport.
        glRecti(-1, -1, 1, 1);
        glUseProgram(0);
        std::vector<unsigned char> pixel = ReadPixels(32, 32, 1, 1);
        return {pixel[0], pixel[1]};
    }

    // ProgramSource is given pointers into these strings, so they must outlive program and not be
    // changed while it may use them.
    std::string vertexPath, fragmentPath;
    std::unique_ptr<ShaderProgram> program;
    // Owned by the fixture: make fills it in through the PictureResource, and TearDown deletes
    // whichever texture it holds last.
    Texture* texture = nullptr;
};

}  // namespace

TEST_F(ResourceTest, AProgramIsReplacedOnlyByOneThatCompilesAndLinks) {
    vertexPath = WriteText("scene.vert", passThroughVertex);
    fragmentPath = WriteText("scene.frag", redFragment);
    program = std::make_unique<ShaderProgram>(ProgramSource{vertexPath.c_str(), fragmentPath.c_str(), {}});
    Resource resource = ProgramResource(*program);
    EXPECT_EQ(resource.files, (std::vector<std::string>{vertexPath, fragmentPath}));
    resource.make(nullptr);
    ASSERT_NE(program->program, nullptr);
    EXPECT_EQ(DrawnColour(), (std::vector<unsigned char>{255, 0}));
    // The first build's addresses show later whether a failed make replaced any of the three, even
    // one whose own step succeeded.
    const Shader* firstVertex = program->vertex.get();
    const Shader* firstFragment = program->fragment.get();
    const Program* firstProgram = program->program.get();

    // One failure for each step: fragment compile, vertex compile, link. The last two rows pair
    // the fault with a good green fragment, so a half-finished replacement could show. A link
    // failure belongs to no single file, hence the empty path.
    const struct { const char* vertex; const char* fragment; std::string fileAtFault; } broken[] = {
        {passThroughVertex, "#version 110\nvoid main() { gl_FragColor = vec4(1.0) }\n", fragmentPath},
        {"#version 110\nvoid main() { gl_Position = gl_Vertex }\n", greenFragment, vertexPath},
        {"#version 110\nvoid helper() {}\n", greenFragment, ""},  // compiles, but no main to link
    };
    for (const auto& edit : broken) {
        WriteText("scene.vert", edit.vertex);
        WriteText("scene.frag", edit.fragment);
        // Starting from "unset" shows that make writes the string itself: for the link failure it
        // must become empty.
        std::string fileAtFault = "unset";
        EXPECT_THROW(resource.make(&fileAtFault), Oru::Exception) << edit.fileAtFault;
        EXPECT_EQ(fileAtFault, edit.fileAtFault);
        EXPECT_EQ(program->vertex.get(), firstVertex);
        EXPECT_EQ(program->fragment.get(), firstFragment);
        EXPECT_EQ(program->program.get(), firstProgram);
        EXPECT_EQ(DrawnColour(), (std::vector<unsigned char>{255, 0})) << "the last good program no longer draws";
    }

    // Only the vertex file needs restoring: the last broken row left the valid green fragment in
    // scene.frag, so this make should draw green.
    WriteText("scene.vert", passThroughVertex);
    resource.make(nullptr);
    // The new program must refer to the new stages, not to the pair it replaced.
    EXPECT_EQ(program->program->vertexShader, program->vertex.get());
    EXPECT_EQ(program->program->fragmentShader, program->fragment.get());
    EXPECT_EQ(DrawnColour(), (std::vector<unsigned char>{0, 255}));
    EXPECT_EQ(GetInteger(GL_CURRENT_PROGRAM), 0);
}

TEST_F(ResourceTest, APictureIsReplacedOnlyByOneThatDecodes) {
    // Width times height times channels: 2 * 2 * 3 = 12 bytes, each 200.
    std::string path = WritePicture("face.png", 2, 2, 3, std::vector<unsigned char>(2 * 2 * 3, 200));
    Resource resource = PictureResource(path.c_str(), texture);
    EXPECT_EQ(resource.files, std::vector<std::string>{path});
    resource.make(nullptr);
    ASSERT_NE(texture, nullptr);
    const Texture* first = texture;

    WriteText("face.png", "not a picture");
    std::string fileAtFault;
    EXPECT_THROW(resource.make(&fileAtFault), Oru::Exception);
    EXPECT_EQ(fileAtFault, path);
    EXPECT_EQ(texture, first);
    // Reading the width through the pointer checks that the old texture still holds its own data,
    // beyond having the same address.
    EXPECT_EQ(texture->width, 2);

    // 4 by 3 differs from the old 2 by 2 in both directions and is not square, so a stale size or
    // swapped sides would show.
    WritePicture("face.png", 4, 3, 3, std::vector<unsigned char>(4 * 3 * 3, 100));
    resource.make(nullptr);
    EXPECT_EQ(texture->width, 4);
    EXPECT_EQ(texture->height, 3);
}
