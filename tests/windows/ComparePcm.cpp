// Compares two decodes of the same music (raw stereo 32-bit float, as
// decode_music writes them): their lengths in frames, the offset at which
// the second lines up best with the first, and the largest difference of a
// sample when they are laid over each other as they are.
//
// Usage: compare_pcm FIRST.f32 SECOND.f32 TOLERANCE
// Exits 0 when the lengths are equal, the best offset is 0 and no sample
// differs by more than TOLERANCE; 1 otherwise.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const long searchFrames = 4410;  // offsets up to 100 ms either way
const long windowFrames = 44100;

std::vector<float> Read(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::copy(bytes.begin(), bytes.begin() + samples.size() * sizeof(float), reinterpret_cast<char*>(samples.data()));
    return samples;
}

// The sum of squared differences between the first's window and the
// second's window moved by `offset` frames.
double Distance(const std::vector<float>& first, const std::vector<float>& second, long start, long offset) {
    double sum = 0.0;
    for (long sample = 2 * start; sample < 2 * (start + windowFrames); ++sample) {
        double difference = first[sample] - second[sample + 2 * offset];
        sum += difference * difference;
    }
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: compare_pcm FIRST.f32 SECOND.f32 TOLERANCE\n");
        return 2;
    }
    std::vector<float> first = Read(argv[1]);
    std::vector<float> second = Read(argv[2]);
    double tolerance = std::atof(argv[3]);
    long firstFrames = long(first.size() / 2);
    long secondFrames = long(second.size() / 2);
    std::printf("frames:             %ld and %ld\n", firstFrames, secondFrames);

    // A window from the middle of the music, where it is not silent.
    long start = std::min(firstFrames, secondFrames) / 2 - windowFrames / 2;
    if (start < searchFrames) {
        std::fprintf(stderr, "compare_pcm: too short to compare\n");
        return 1;
    }
    long bestOffset = 0;
    double bestDistance = Distance(first, second, start, 0);
    for (long offset = -searchFrames; offset <= searchFrames; ++offset) {
        double distance = Distance(first, second, start, offset);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestOffset = offset;
        }
    }
    std::printf("best offset:        %ld frames\n", bestOffset);

    double largest = 0.0;
    size_t common = std::min(first.size(), second.size());
    for (size_t sample = 0; sample < common; ++sample)
        largest = std::max(largest, double(std::fabs(first[sample] - second[sample])));
    std::printf("largest difference: %.6f (%.1f steps of 16 bits)\n", largest, largest * 32768.0);
    return firstFrames == secondFrames && bestOffset == 0 && largest <= tolerance ? 0 : 1;
}
