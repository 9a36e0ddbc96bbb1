/*
 * Writes frames as PNG files and names them within a folder. WritePng stands on its own; PngFolder
 * makes the folder and gives the paths, but writes no pictures.
 */
#include "PngOutput.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stb_image_write.h>

#include "CaptureError.h"

namespace {

// stb calls this with successive pieces of the encoded file; context is the string that gathers
// them.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

}  // namespace

// Encoded in memory first, so that a failed write can take its file away
// instead of leaving half a picture.
void WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& pixels) {
    std::string bytes;
    if (!stbi_write_png_to_func(Append, &bytes, width, height, 3, pixels.data(), width * 3))
        throw CaptureError("cannot encode the frame for " + path);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw CaptureError("cannot write " + path + ": " + std::strerror(errno));
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Saved at once, because fclose may change errno.
    int error = errno;
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here after
    // fwrite has succeeded.
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        std::remove(path.c_str());
        throw CaptureError("cannot write " + path + ": " + std::strerror(error));
    }
}

PngFolder::PngFolder(const std::string& path) : path(path) {
    if (mkdir(path.c_str(), 0777) == 0) return;
    int error = errno;
    struct stat status;
    // An existing folder is fine, but a file of that name is an error.
    if (error == EEXIST && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return;
    throw CaptureError("cannot make the folder " + path + ": " + std::strerror(error));
}

// Six digits is the least width, so names sort in frame order up to 999999; frame 1000000 gets
// seven.
std::string PngFolder::FramePath(int64_t frame) const {
    char name[32];
    std::snprintf(name, sizeof name, "/%06lld.png", static_cast<long long>(frame));
    return path + name;
}
