#pragma once

// OpenGL entry points that are fetched from the current context at start-up.
//
// libGL exports many of these names itself, so our pointers live in the
// namespace Gl under the same names and each OpenGL name is mapped onto its
// pointer with a macro. Engine code calls glCreateShader and friends as
// usual and goes through the pointer we loaded, while libGL's own symbols
// stay untouched.

#include "OpenGL.h"

namespace Gl {
extern PFNGLTEXIMAGE3DPROC glTexImage3D;
extern PFNGLCREATESHADERPROC glCreateShader;
extern PFNGLDELETESHADERPROC glDeleteShader;
extern PFNGLSHADERSOURCEPROC glShaderSource;
extern PFNGLCOMPILESHADERPROC glCompileShader;
extern PFNGLATTACHSHADERPROC glAttachShader;
extern PFNGLDETACHSHADERPROC glDetachShader;
extern PFNGLGETSHADERIVPROC glGetShaderiv;
extern PFNGLGETSHADERINFOLOGPROC glGetShaderInfoLog;
extern PFNGLCREATEPROGRAMPROC glCreateProgram;
extern PFNGLDELETEPROGRAMPROC glDeleteProgram;
extern PFNGLLINKPROGRAMPROC glLinkProgram;
extern PFNGLUSEPROGRAMPROC glUseProgram;
extern PFNGLGETPROGRAMIVPROC glGetProgramiv;
extern PFNGLGETPROGRAMINFOLOGPROC glGetProgramInfoLog;
extern PFNGLACTIVETEXTUREPROC glActiveTexture;
extern PFNGLGETUNIFORMLOCATIONPROC glGetUniformLocation;
extern PFNGLUNIFORM1FPROC glUniform1f;
extern PFNGLUNIFORM2FPROC glUniform2f;
extern PFNGLUNIFORM3FPROC glUniform3f;
extern PFNGLUNIFORM4FPROC glUniform4f;
extern PFNGLUNIFORM1IPROC glUniform1i;
extern PFNGLUNIFORM2IPROC glUniform2i;
extern PFNGLUNIFORM3IPROC glUniform3i;
extern PFNGLUNIFORM4IPROC glUniform4i;
extern PFNGLUNIFORMMATRIX4FVPROC glUniformMatrix4fv;
extern PFNGLGENRENDERBUFFERSPROC glGenRenderbuffers;
extern PFNGLDELETERENDERBUFFERSPROC glDeleteRenderbuffers;
extern PFNGLBINDRENDERBUFFERPROC glBindRenderbuffer;
extern PFNGLRENDERBUFFERSTORAGEPROC glRenderbufferStorage;
extern PFNGLGENFRAMEBUFFERSPROC glGenFramebuffers;
extern PFNGLDELETEFRAMEBUFFERSPROC glDeleteFramebuffers;
extern PFNGLBINDFRAMEBUFFERPROC glBindFramebuffer;
extern PFNGLFRAMEBUFFERTEXTURE2DPROC glFramebufferTexture2D;
extern PFNGLFRAMEBUFFERTEXTURELAYERPROC glFramebufferTextureLayer;
extern PFNGLFRAMEBUFFERRENDERBUFFERPROC glFramebufferRenderbuffer;
extern PFNGLDRAWBUFFERSPROC glDrawBuffers;
extern PFNGLGENBUFFERSPROC glGenBuffers;
extern PFNGLDELETEBUFFERSPROC glDeleteBuffers;
extern PFNGLBINDBUFFERPROC glBindBuffer;
extern PFNGLBUFFERDATAPROC glBufferData;
extern PFNGLCLIENTACTIVETEXTUREARBPROC glClientActiveTexture;
}  // namespace Gl

#define glTexImage3D Gl::glTexImage3D
#define glCreateShader Gl::glCreateShader
#define glDeleteShader Gl::glDeleteShader
#define glShaderSource Gl::glShaderSource
#define glCompileShader Gl::glCompileShader
#define glAttachShader Gl::glAttachShader
#define glDetachShader Gl::glDetachShader
#define glGetShaderiv Gl::glGetShaderiv
#define glGetShaderInfoLog Gl::glGetShaderInfoLog
#define glCreateProgram Gl::glCreateProgram
#define glDeleteProgram Gl::glDeleteProgram
#define glLinkProgram Gl::glLinkProgram
#define glUseProgram Gl::glUseProgram
#define glGetProgramiv Gl::glGetProgramiv
#define glGetProgramInfoLog Gl::glGetProgramInfoLog
#define glActiveTexture Gl::glActiveTexture
#define glGetUniformLocation Gl::glGetUniformLocation
#define glUniform1f Gl::glUniform1f
#define glUniform2f Gl::glUniform2f
#define glUniform3f Gl::glUniform3f
#define glUniform4f Gl::glUniform4f
#define glUniform1i Gl::glUniform1i
#define glUniform2i Gl::glUniform2i
#define glUniform3i Gl::glUniform3i
#define glUniform4i Gl::glUniform4i
#define glUniformMatrix4fv Gl::glUniformMatrix4fv
#define glGenRenderbuffers Gl::glGenRenderbuffers
#define glDeleteRenderbuffers Gl::glDeleteRenderbuffers
#define glBindRenderbuffer Gl::glBindRenderbuffer
#define glRenderbufferStorage Gl::glRenderbufferStorage
#define glGenFramebuffers Gl::glGenFramebuffers
#define glDeleteFramebuffers Gl::glDeleteFramebuffers
#define glBindFramebuffer Gl::glBindFramebuffer
#define glFramebufferTexture2D Gl::glFramebufferTexture2D
#define glFramebufferTextureLayer Gl::glFramebufferTextureLayer
#define glFramebufferRenderbuffer Gl::glFramebufferRenderbuffer
#define glDrawBuffers Gl::glDrawBuffers
#define glGenBuffers Gl::glGenBuffers
#define glDeleteBuffers Gl::glDeleteBuffers
#define glBindBuffer Gl::glBindBuffer
#define glBufferData Gl::glBufferData
#define glClientActiveTexture Gl::glClientActiveTexture

// Resolves the entry points in a fixed order; raises an Oru::Exception that
// names the first one the current context cannot give.
void LoadExtensions();
