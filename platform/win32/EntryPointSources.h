#pragma once

// Whether the current OpenGL context provides an entry point: through its
// version, or through an extension that defines the same name. Mesa's own
// lookup answers every "gl" name with a dispatch stub, so this is how
// wglGetProcAddress answers null, as Windows drivers do, for what the
// context lacks. Only the entry points the engine loads are known; any
// other name is not provided.
bool CurrentContextProvides(const char* name);
