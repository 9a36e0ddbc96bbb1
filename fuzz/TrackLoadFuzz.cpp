// Fuzzes the track file loader: any bytes as a track file, then the value
// at rows around every key and at the extremes a broken clock could ask for.
//
// Besides the sanitizers' checks it verifies that only complete records are
// kept, that saving the track writes back exactly the records it read, and
// that rows outside a sorted track's keys answer the first or last value.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "TrackStore.h"

namespace {

const double infinity = std::numeric_limits<double>::infinity();

// The count field of track file bytes, or 0 when they are too short for one.
int32_t Announced(const std::string& bytes) {
    if (bytes.size() < 4) return 0;
    uint32_t count = 0;
    for (int i = 3; i >= 0; --i) count = count << 8 | uint8_t(bytes[i]);
    return static_cast<int32_t>(count);
}

int32_t CompleteRecords(const std::string& bytes) {
    int64_t held = bytes.size() < 4 ? 0 : static_cast<int64_t>(bytes.size() - 4) / 9;
    return static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(Announced(bytes), held)));
}

bool InterpolationIsKnown(int32_t interpolation) {
    return interpolation >= int32_t(Interpolation::Step) && interpolation <= int32_t(Interpolation::Quadratic);
}

bool RowsRise(const Track& track) {
    for (int32_t i = 1; i < track.count; ++i) {
        if (track.keys[i].row <= track.keys[i - 1].row) return false;
    }
    return true;
}

std::vector<double> RowsToAsk(const Track& track) {
    std::vector<double> rows = {std::nan(""), -infinity, infinity, -1e300, 1e300, -2147483649.0, -2147483648.0,
                                2147483647.0, 2147483647.5, 2147483648.0, -0.5, 0.0};
    for (int32_t i = 0; i < track.count; ++i) {
        double row = track.keys[i].row;
        rows.insert(rows.end(), {row - 1.0, row - 0.25, row, row + 0.5});
        if (i + 1 < track.count) rows.push_back((row + track.keys[i + 1].row) / 2.0);
    }
    return rows;
}

// At its own row a key that is not the last gives its value (t is 0), or
// 0.0 when its interpolation is unknown.
void CheckValueAtKey(const Track& track, int32_t i) {
    const TrackKey& key = track.keys[i];
    float value = Track::ValueAt(&track, key.row);
    float difference = track.keys[i + 1].value - key.value;
    if (!InterpolationIsKnown(key.interpolation)) {
        Check(SameBits(value, 0.0f));
    } else if (key.interpolation == int32_t(Interpolation::Step)) {
        Check(SameBits(value, key.value));
    } else if (std::isfinite(difference)) {
        Check(value == key.value);  // -0.0 may come back as 0.0
    }
}

void CheckValues(const Track& track) {
    for (double row : RowsToAsk(track)) Track::ValueAt(&track, row);
    Check(Track::ValueAt(&track, std::nan("")) == 0.0f);
    if (track.count == 0) {
        Check(Track::ValueAt(&track, 0.0) == 0.0f);
    } else if (RowsRise(track)) {
        const TrackKey& first = track.keys[0];
        const TrackKey& last = track.keys[track.count - 1];
        for (double before : {-infinity, -1e300, first.row - 0.5}) {
            Check(SameBits(Track::ValueAt(&track, before), first.value));
        }
        for (double after : {double(last.row), last.row + 0.5, 1e300, infinity}) {
            Check(SameBits(Track::ValueAt(&track, after), last.value));
        }
        for (int32_t i = 0; i + 1 < track.count; ++i) CheckValueAtKey(track, i);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile file;
    file.Write(data, size);
    std::string bytes(reinterpret_cast<const char*>(data), size);

    Track track{nullptr, nullptr, 0};
    Check(Track::Load(&track, file.Path()) == 0);
    Check(track.count == CompleteRecords(bytes));
    Check((track.keys == nullptr) == (track.count == 0));

    CheckValues(track);

    Check(Track::Save(&track, file.Path()) == 0);
    std::string saved = file.Read();
    Check(Announced(saved) == track.count);
    Check(saved.size() == 4 + 9 * static_cast<size_t>(track.count));
    Check(track.count == 0 || saved.compare(4, std::string::npos, bytes, 4, saved.size() - 4) == 0);

    Track::Clear(&track);
    return 0;
}
