// The one translation unit that compiles the PNG and JPEG writers.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
