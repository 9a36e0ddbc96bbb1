// stb_image's decoder, compiled from its single header: Windows and the
// Linux release have no system copy of the library to link.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
