/*
 * Keeps named tracks of keys, loads them from binary files on first request and interpolates their
 * values at fractional rows. TrackStore::GetTrack finds a track or adds one and fills it through
 * LoadFromStore, Track::Load and ReadKeys; Track::ValueAt then finds the segment with FindKeyFloor
 * and blends its two keys. Memory comes from malloc and realloc and is owned by the store, so it
 * must be released with free, as Destroy does. File names are built in one static buffer, so loads
 * must not run on several threads at once.
 */
#include "TrackStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Four bytes of row, four of value and one of interpolation. TrackKey is wider in memory, so
// records are converted field by field.
const int recordSize = 9;

// The file name of a new track is assembled here; all requests share it.
char fileNameBuffer[260];

// The caller owns the copy and releases it with free; null when memory runs out.
char* CopyText(const char* text) {
    size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy) std::memcpy(copy, text, size);
    return copy;
}

// Shifts make the result independent of the machine's byte order: bytes 44, 1, 0, 0 give 44 + 256
// = 300.
uint32_t ReadUint32(const unsigned char* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void WriteUint32(unsigned char* bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

bool ReadCount(std::FILE* file, int32_t* count) {
    unsigned char bytes[4];
    if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
    *count = static_cast<int32_t>(ReadUint32(bytes));
    return true;
}

bool ReadKey(std::FILE* file, TrackKey* key) {
    unsigned char record[recordSize];
    if (std::fread(record, 1, recordSize, file) != recordSize) return false;
    key->row = static_cast<int32_t>(ReadUint32(record));
    uint32_t valueBits = ReadUint32(record + 4);
    // Copies the bit pattern; a cast would convert the number instead.
    std::memcpy(&key->value, &valueBits, sizeof valueBits);
    // The byte is signed, so 255 becomes -1, which ValueAt treats as an unknown interpolation.
    key->interpolation = static_cast<int8_t>(record[8]);
    return true;
}

// Reads up to `announced` keys, growing the array only as records actually
// arrive, so a count that promises more than the file holds costs nothing.
void ReadKeys(std::FILE* file, Track* track, int32_t announced) {
    // Starts at 0 whatever the track holds, so the track must come in empty. A negative announced
    // count reads nothing.
    int32_t capacity = 0;
    TrackKey key;
    while (track->count < announced && ReadKey(file, &key)) {
        if (track->count == capacity) {
            // Doubles from 64 but stops at the announced count: for 200 keys the sizes are 64,
            // 128, 200. Comparing with half the count first keeps capacity * 2 from overflowing.
            int32_t grown = capacity == 0 ? std::min(announced, 64) : capacity > announced / 2 ? announced : capacity * 2;
            void* keys = std::realloc(track->keys, sizeof(TrackKey) * static_cast<size_t>(grown));
            // A failed realloc leaves the old block alone, so the keys read so far remain in the
            // track.
            if (!keys) return;
            track->keys = static_cast<TrackKey*>(keys);
            capacity = grown;
        }
        track->keys[track->count++] = key;
    }
}

// Loads the keys of the store's file for the track, whose name is given
// separately because a track being filled need not carry one yet. A name too
// long for the buffer leaves the track without keys rather than opening a
// file under a cut-off name.
void LoadFromStore(const TrackStore* store, const char* name, Track* track) {
    // snprintf returns the length the whole name needs, even when it cuts it, so a result of 260
    // or more shows that the name did not fit with its terminator.
    int length = std::snprintf(fileNameBuffer, sizeof fileNameBuffer, "%s_%s.track", store->prefix, name);
    if (length >= 0 && static_cast<size_t>(length) < sizeof fileNameBuffer) Track::Load(track, fileNameBuffer);
}

}  // namespace

int Track::Load(Track* track, const char* fileName) {
    std::FILE* file = std::fopen(fileName, "rb");
    if (!file) return 1;
    int32_t announced;
    // A file too short for its count still returns 0 and adds no keys.
    if (ReadCount(file, &announced)) ReadKeys(file, track, announced);
    std::fclose(file);
    return 0;
}

int Track::Save(const Track* track, const char* fileName) {
    std::FILE* file = std::fopen(fileName, "wb");
    if (!file) return 1;
    unsigned char bytes[4];
    WriteUint32(bytes, static_cast<uint32_t>(track->count));
    bool written = std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
    for (int32_t i = 0; written && i < track->count; ++i) {
        const TrackKey& key = track->keys[i];
        unsigned char record[recordSize];
        uint32_t valueBits;
        std::memcpy(&valueBits, &key.value, sizeof valueBits);
        WriteUint32(record, static_cast<uint32_t>(key.row));
        WriteUint32(record + 4, valueBits);
        record[8] = static_cast<unsigned char>(key.interpolation);
        written = std::fwrite(record, 1, recordSize, file) == recordSize;
    }
    // Closing writes out what is still buffered, so a full disk may show up only here; it is
    // closed even after a failed write.
    bool closed = std::fclose(file) == 0;
    return written && closed ? 0 : 1;
}

// Binary search, which needs the keys in ascending row order. For rows 0, 8, 16 and row 10 it ends
// with lo = 2 and returns 1; for row -5 it ends with lo = 0 and returns -1.
int Track::FindKeyFloor(const Track* track, int32_t row) {
    int lo = 0;
    int hi = track->count;
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (track->keys[mid].row < row) {
            lo = mid + 1;
        } else if (track->keys[mid].row > row) {
            hi = mid;
        } else {
            return mid;
        }
    }
    return lo - 1;
}

float Track::ValueAt(const Track* track, double row) {
    if (track->count == 0 || std::isnan(row)) return 0.0f;
    // Rows beyond the int32 range lie before or after every key.
    if (row < INT32_MIN) return track->keys[0].value;
    // This is 2 to the 31st, the first row whose floor does not fit the cast below.
    if (row >= 2147483648.0) return track->keys[track->count - 1].value;
    // Floor, not truncation: row -0.5 lies in the segment before row 0, while a plain cast would
    // give 0.
    int i = FindKeyFloor(track, static_cast<int32_t>(std::floor(row)));
    if (i == -1) return track->keys[0].value;
    // The last key's value holds from its row on; past this line keys[i + 1] exists.
    if (i == track->count - 1) return track->keys[i].value;

    const TrackKey& key = track->keys[i];
    const TrackKey& next = track->keys[i + 1];
    // The row span is an integer; 64 bits keep keys far apart from overflowing.
    int64_t span = int64_t(next.row) - int64_t(key.row);
    // The fraction of the segment passed. From value 2 at row 0 to value 10 at row 8, row 2 gives
    // t = 0.25: Linear yields 4, Smooth 3.25 and Quadratic 2.5.
    double t = (row - key.row) / static_cast<double>(span);
    double shape;
    switch (static_cast<Interpolation>(key.interpolation)) {
    case Interpolation::Step: return key.value;
    case Interpolation::Linear: shape = t; break;
    case Interpolation::Smooth: shape = t * t * (3.0 - 2.0 * t); break;
    case Interpolation::Quadratic: shape = std::pow(t, 2); break;
    default: return 0.0f;
    }
    float difference = next.value - key.value;
    return static_cast<float>(key.value + difference * shape);
}

// The Track structure itself is not freed; Destroy does that separately.
void Track::Clear(Track* track) {
    std::free(track->name);
    std::free(track->keys);
    track->name = nullptr;
    track->keys = nullptr;
    track->count = 0;
}

TrackStore* TrackStore::Create(const char* prefix) {
    TrackStore* store = static_cast<TrackStore*>(std::malloc(sizeof(TrackStore)));
    if (!store) return nullptr;
    store->prefix = CopyText(prefix);
    if (!store->prefix) {
        std::free(store);
        return nullptr;
    }
    store->tracks = nullptr;
    store->count = 0;
    return store;
}

int TrackStore::FindTrack(const TrackStore* store, const char* name) {
    for (int32_t i = 0; i < store->count; ++i) {
        if (std::strcmp(store->tracks[i]->name, name) == 0) return i;
    }
    return -1;
}

Track* TrackStore::GetTrack(TrackStore* store, const char* name) {
    int found = FindTrack(store, name);
    if (found != -1) return store->tracks[found];

    Track* track = static_cast<Track*>(std::malloc(sizeof(Track)));
    char* nameCopy = CopyText(name);
    void* tracks = std::realloc(store->tracks, sizeof(Track*) * (static_cast<size_t>(store->count) + 1));
    // Stored even if another allocation failed, since realloc may have moved the array and
    // released the old one. The count is unchanged then, so the extra slot goes unused.
    if (tracks) store->tracks = static_cast<Track**>(tracks);
    if (!track || !nameCopy || !tracks) {
        std::free(track);
        std::free(nameCopy);
        return nullptr;
    }
    *track = Track{nameCopy, nullptr, 0};
    store->tracks[store->count++] = track;
    // The track is already in the store, so a missing file is not tried again on later requests,
    // only by Reload.
    LoadFromStore(store, name, track);
    return track;
}

void TrackStore::Reload(TrackStore* store) {
    for (int32_t i = 0; i < store->count; ++i) {
        Track* track = store->tracks[i];
        // Loading into a separate track gives ReadKeys the empty one it needs. Only keys and count
        // are replaced, so Track pointers handed out by GetTrack stay valid, but pointers to keys
        // do not.
        Track fresh{nullptr, nullptr, 0};
        LoadFromStore(store, track->name, &fresh);
        std::free(track->keys);
        track->keys = fresh.keys;
        track->count = fresh.count;
    }
}

void TrackStore::Destroy(TrackStore* store) {
    for (int32_t i = 0; i < store->count; ++i) {
        Track::Clear(store->tracks[i]);
        std::free(store->tracks[i]);
    }
    std::free(store->tracks);
    std::free(store->prefix);
    std::free(store);
}
