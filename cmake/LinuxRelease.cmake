# What the Linux release's demo links, so that it needs of the system only
# glibc, libGL (with GLX) and libX11: SDL2 and libmpg123 are static builds of
# Debian's sources (scripts/build-release.sh puts their pkg-config files on
# PKG_CONFIG_PATH), GLU is Debian's static library, stb_image is compiled in
# and the C++ runtime is linked statically.

# A static library's own needs are its pkg-config file's private ones.
foreach(package SDL2 MPG123)
  set(private ${${package}_STATIC_LIBRARIES})
  list(REMOVE_ITEM private ${${package}_LIBRARIES})
  set_property(TARGET PkgConfig::${package} APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${private})
endforeach()

# libGL.so.1 holds GL and GLX on every distribution; glvnd's libOpenGL.so.0
# is not installed everywhere a driver is.
find_path(OPENGL_INCLUDE_DIR GL/gl.h REQUIRED)
find_library(GL_LIBRARY NAMES libGL.so.1 GL REQUIRED)
find_library(GLU_STATIC_LIBRARY libGLU.a REQUIRED)
add_library(OpenGL::GL UNKNOWN IMPORTED)
set_target_properties(OpenGL::GL PROPERTIES IMPORTED_LOCATION ${GL_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${OPENGL_INCLUDE_DIR})
add_library(OpenGL::GLX INTERFACE IMPORTED)
target_link_libraries(OpenGL::GLX INTERFACE OpenGL::GL)
add_library(OpenGL::GLU UNKNOWN IMPORTED)
set_target_properties(OpenGL::GLU PROPERTIES IMPORTED_LOCATION ${GLU_STATIC_LIBRARY}
  INTERFACE_LINK_LIBRARIES OpenGL::GL)

add_link_options(-static-libstdc++ -static-libgcc)
