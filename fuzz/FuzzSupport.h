#pragma once

// What the fuzz targets share.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

// Fails the run, so that libFuzzer keeps the input: for checks that the
// sanitizers cannot make themselves.
inline void Check(bool condition) {
    if (!condition) std::abort();
}

// A file held in memory and reachable by a path, so that the fuzzers drive
// the real fopen/fread/fwrite code of the track store without touching the
// disk. Made once per fuzzer and reused for every input.
class MemoryFile {
public:
    MemoryFile() : fd(memfd_create("track", 0)), path("/proc/self/fd/" + std::to_string(fd)) {
        if (fd < 0) std::abort();
    }

    const char* Path() const { return path.c_str(); }

    void Write(const uint8_t* data, size_t size) {
        if (ftruncate(fd, 0) != 0) std::abort();
        for (size_t done = 0; done < size;) {
            ssize_t written = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
            if (written <= 0) std::abort();
            done += static_cast<size_t>(written);
        }
    }

    std::string Read() const {
        std::string bytes;
        char chunk[4096];
        ssize_t got;
        while ((got = pread(fd, chunk, sizeof chunk, static_cast<off_t>(bytes.size()))) > 0) bytes.append(chunk, got);
        if (got < 0) std::abort();
        return bytes;
    }

private:
    int fd;
    std::string path;
};

// Equal bit for bit, so that a NaN read from a file matches itself.
inline bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
