/*
 * Holds the OpenGL function pointers that the rest of the engine calls through, and fills them at
 * run time. The pointers start out null, and a table pairs the name of each with the address of
 * its variable. LoadExtensions walks that table, asks the driver for each name and stores the
 * answer. It needs a current OpenGL context and must finish before any of these functions is
 * called, since a call through a null pointer would crash.
 */
#include "Extensions.h"

#include <oru/Exception.h>

#include "Win32.h"

// Each name below is the Extensions.h macro, so this defines Gl::name.
PFNGLTEXIMAGE3DPROC glTexImage3D = nullptr;
// Shader objects: creation, source, compilation, and the queries that give the compile status and
// log.
PFNGLCREATESHADERPROC glCreateShader = nullptr;
PFNGLDELETESHADERPROC glDeleteShader = nullptr;
PFNGLSHADERSOURCEPROC glShaderSource = nullptr;
PFNGLCOMPILESHADERPROC glCompileShader = nullptr;
PFNGLATTACHSHADERPROC glAttachShader = nullptr;
PFNGLDETACHSHADERPROC glDetachShader = nullptr;
PFNGLGETSHADERIVPROC glGetShaderiv = nullptr;
PFNGLGETSHADERINFOLOGPROC glGetShaderInfoLog = nullptr;
// Program objects, which link the attached shaders and have a status and log of their own.
PFNGLCREATEPROGRAMPROC glCreateProgram = nullptr;
PFNGLDELETEPROGRAMPROC glDeleteProgram = nullptr;
PFNGLLINKPROGRAMPROC glLinkProgram = nullptr;
PFNGLUSEPROGRAMPROC glUseProgram = nullptr;
PFNGLGETPROGRAMIVPROC glGetProgramiv = nullptr;
PFNGLGETPROGRAMINFOLOGPROC glGetProgramInfoLog = nullptr;
// Selects the texture unit that later glBindTexture calls act on.
PFNGLACTIVETEXTUREPROC glActiveTexture = nullptr;
// Uniform locations belong to one linked program, and the glUniform calls write to the program in
// use at that moment.
PFNGLGETUNIFORMLOCATIONPROC glGetUniformLocation = nullptr;
PFNGLUNIFORM1FPROC glUniform1f = nullptr;
PFNGLUNIFORM2FPROC glUniform2f = nullptr;
PFNGLUNIFORM3FPROC glUniform3f = nullptr;
PFNGLUNIFORM4FPROC glUniform4f = nullptr;
PFNGLUNIFORM1IPROC glUniform1i = nullptr;
PFNGLUNIFORM2IPROC glUniform2i = nullptr;
PFNGLUNIFORM3IPROC glUniform3i = nullptr;
PFNGLUNIFORM4IPROC glUniform4i = nullptr;
PFNGLUNIFORMMATRIX4FVPROC glUniformMatrix4fv = nullptr;
// Renderbuffers and framebuffers, for drawing into something other than the window.
PFNGLGENRENDERBUFFERSPROC glGenRenderbuffers = nullptr;
PFNGLDELETERENDERBUFFERSPROC glDeleteRenderbuffers = nullptr;
PFNGLBINDRENDERBUFFERPROC glBindRenderbuffer = nullptr;
PFNGLRENDERBUFFERSTORAGEPROC glRenderbufferStorage = nullptr;
PFNGLGENFRAMEBUFFERSPROC glGenFramebuffers = nullptr;
PFNGLDELETEFRAMEBUFFERSPROC glDeleteFramebuffers = nullptr;
PFNGLBINDFRAMEBUFFERPROC glBindFramebuffer = nullptr;
PFNGLFRAMEBUFFERTEXTURE2DPROC glFramebufferTexture2D = nullptr;
PFNGLFRAMEBUFFERTEXTURELAYERPROC glFramebufferTextureLayer = nullptr;
PFNGLFRAMEBUFFERRENDERBUFFERPROC glFramebufferRenderbuffer = nullptr;
PFNGLDRAWBUFFERSPROC glDrawBuffers = nullptr;
// Buffer objects, for data kept by the driver.
PFNGLGENBUFFERSPROC glGenBuffers = nullptr;
PFNGLDELETEBUFFERSPROC glDeleteBuffers = nullptr;
PFNGLBINDBUFFERPROC glBindBuffer = nullptr;
PFNGLBUFFERDATAPROC glBufferData = nullptr;
// The type carries the ARB suffix, but the table asks for the function by its name without the
// suffix.
PFNGLCLIENTACTIVETEXTUREARBPROC glClientActiveTexture = nullptr;
namespace {

// One row of the loading table: the name given to the driver and the variable that receives the
// result.
struct Entry {
    const char* name;
    PROC* slot;
};

// The pointers have many different function types, so their addresses are cast to one common type
// that lets a single loop fill them all. Taking a reference matters: a copy would give the address
// of a temporary and leave the real pointer null.
template <typename Pointer>
PROC* Slot(Pointer& pointer) {
    return reinterpret_cast<PROC*>(&pointer);
}

// Macros are not expanded inside string literals, so the quoted text stays the plain OpenGL name
// while the argument of Slot becomes the pointer in Gl. A new entry point needs a row here as well
// as its declaration, macro and definition; without the row its pointer stays null. On Windows,
// wglGetProcAddress is not meant for OpenGL 1.1 functions, which are linked directly.
const Entry entries[] = {
    {"glTexImage3D", Slot(glTexImage3D)},
    {"glCreateShader", Slot(glCreateShader)},
    {"glDeleteShader", Slot(glDeleteShader)},
    {"glShaderSource", Slot(glShaderSource)},
    {"glCompileShader", Slot(glCompileShader)},
    {"glAttachShader", Slot(glAttachShader)},
    {"glDetachShader", Slot(glDetachShader)},
    {"glGetShaderiv", Slot(glGetShaderiv)},
    {"glGetShaderInfoLog", Slot(glGetShaderInfoLog)},
    {"glCreateProgram", Slot(glCreateProgram)},
    {"glDeleteProgram", Slot(glDeleteProgram)},
    {"glLinkProgram", Slot(glLinkProgram)},
    {"glUseProgram", Slot(glUseProgram)},
    {"glGetProgramiv", Slot(glGetProgramiv)},
    {"glGetProgramInfoLog", Slot(glGetProgramInfoLog)},
    {"glActiveTexture", Slot(glActiveTexture)},
    {"glGetUniformLocation", Slot(glGetUniformLocation)},
    {"glUniform1f", Slot(glUniform1f)},
    {"glUniform2f", Slot(glUniform2f)},
    {"glUniform3f", Slot(glUniform3f)},
    {"glUniform4f", Slot(glUniform4f)},
    {"glUniform1i", Slot(glUniform1i)},
    {"glUniform2i", Slot(glUniform2i)},
    {"glUniform3i", Slot(glUniform3i)},
    {"glUniform4i", Slot(glUniform4i)},
    {"glUniformMatrix4fv", Slot(glUniformMatrix4fv)},
    {"glGenRenderbuffers", Slot(glGenRenderbuffers)},
    {"glDeleteRenderbuffers", Slot(glDeleteRenderbuffers)},
    {"glBindRenderbuffer", Slot(glBindRenderbuffer)},
    {"glRenderbufferStorage", Slot(glRenderbufferStorage)},
    {"glGenFramebuffers", Slot(glGenFramebuffers)},
    {"glDeleteFramebuffers", Slot(glDeleteFramebuffers)},
    {"glBindFramebuffer", Slot(glBindFramebuffer)},
    {"glFramebufferTexture2D", Slot(glFramebufferTexture2D)},
    {"glFramebufferTextureLayer", Slot(glFramebufferTextureLayer)},
    {"glFramebufferRenderbuffer", Slot(glFramebufferRenderbuffer)},
    {"glDrawBuffers", Slot(glDrawBuffers)},
    {"glGenBuffers", Slot(glGenBuffers)},
    {"glDeleteBuffers", Slot(glDeleteBuffers)},
    {"glBindBuffer", Slot(glBindBuffer)},
    {"glBufferData", Slot(glBufferData)},
    {"glClientActiveTexture", Slot(glClientActiveTexture)},
};

}  // namespace

// Stops at the first name that cannot be resolved; rows before it keep their loaded pointers and
// rows after it are not tried.
void LoadExtensions() {
    for (const Entry& entry : entries) {
        *entry.slot = wglGetProcAddress(entry.name);
        if (!*entry.slot)
            throw Oru::Exception(Oru::String("Could not load extension procedure: ") + entry.name, "src\\Extensions", 10);
    }
}
