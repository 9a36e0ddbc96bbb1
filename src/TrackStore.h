#pragma once

// Sync tracks: keyed parameter curves, one binary file per track, evaluated
// at fractional rows.
//
// Written in a plain structured style: structures that own raw arrays and
// NUL-terminated strings, functions that take the structure as their first
// argument, integer status codes and -1 for an index that is not found.
//
// Track file, little-endian, no header and no padding:
//   int32 N, then N records of { int32 row, float32 value, int8 interpolation }.

#include <cstdint>

// How the segment from a key to the next key is filled.
enum class Interpolation : int32_t { Step = 0, Linear = 1, Smooth = 2, Quadratic = 3 };

struct TrackKey {
    int32_t row;
    float value;
    int32_t interpolation;  // an Interpolation, or any other number, which makes the segment 0.0
};

struct Track {
    char* name;
    TrackKey* keys;  // null while the track has no keys
    int32_t count;

    // Reads the keys of a track file into a track that has none yet.
    // Returns 0 when the file was opened and read, 1 when it could not be opened.
    // Only the complete records that the file really holds are kept.
    static int Load(Track* track, const char* fileName);

    // Writes the track's keys as a track file. Returns 0 on success, 1 on failure.
    static int Save(const Track* track, const char* fileName);

    // The index of the key with the greatest row not above `row`, or -1.
    static int FindKeyFloor(const Track* track, int32_t row);

    // The track's value at a fractional row; 0.0 for a track without keys
    // and for a row that is not a number. Rows beyond the int32 range lie
    // before or after every key.
    static float ValueAt(const Track* track, double row);

    // Frees the name and the keys and leaves the track empty.
    static void Clear(Track* track);
};

struct TrackStore {
    char* prefix;    // put in front of every track file name
    Track** tracks;  // in the order of their first request
    int32_t count;

    // A new empty store, or null when memory runs out.
    static TrackStore* Create(const char* prefix);

    // The index of the track with exactly this name, or -1.
    static int FindTrack(const TrackStore* store, const char* name);

    // The track of this name, created and loaded from prefix + "_" + name +
    // ".track" on its first request. A track whose file is missing, or whose
    // file name would not fit the name buffer, has no keys. Null only when
    // memory runs out.
    static Track* GetTrack(TrackStore* store, const char* name);

    // Reads every track's file again, as its first request did: a track whose
    // file is now missing has no keys. The production reads each file once;
    // the preview reloads when the files change.
    static void Reload(TrackStore* store);

    // Frees the store with all its tracks. The production's store lives until
    // the process ends; tools and tests free theirs.
    static void Destroy(TrackStore* store);
};
