/*
 * Tests how track files are read, evaluated and saved, and then the store that keeps tracks by
 * name. The value tests do not build keys in memory: LoadedTrack writes bytes to a file and loads
 * them, so they pass through the reader as well. The store tests put "_NAME.track" files under the
 * store's prefix and ask for them by name; a file is read at the first request and again at a
 * reload. They hold on to the returned pointers across later requests and the reload, so a track
 * must keep its address.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "TrackFixture.h"
#include "TrackStore.h"

namespace {

// A track loaded from a file with exactly these bytes; freed at the end.
class LoadedTrack {
public:
    // The load happens in the body because it needs both the folder and the track built. The track
    // starts with a null name, null keys and a count of 0.
    explicit LoadedTrack(const std::string& bytes) : track{nullptr, nullptr, 0} {
        status = Track::Load(&track, folder.Write("t.track", bytes).c_str());
    }
    ~LoadedTrack() { Track::Clear(&track); }

    TempFolder folder;
    Track track;
    // What Load returned: 0 for a file it could read, even a malformed one, and 1 for a missing
    // file.
    int status;
};

// A key's kind shapes the stretch from that key to the next, so the first key carries the kind
// under test. With values from 0 to 1 over 10 rows, the result is the curve's own height at that
// fraction of the way.
std::vector<RawKey> zeroToOne(uint8_t interpolation) {
    return {{0, 0.0f, interpolation}, {10, 1.0f, LinearByte}};
}

}  // namespace

TEST(Track, ValueAtRows) {
    // For the curves, row 2.5 is a quarter of the way: smooth gives 0.25 * 0.25 * (3 - 2 * 0.25) =
    // 0.15625. Quadratic gives 0.5 * 0.5 = 0.25 in the middle. An unknown kind gives 0 from its
    // own row up to the next key, yet rows before the first key, or from the last key on, take
    // that key's value whatever its kind. The keys far apart differ by 4000000000 rows, more than
    // an int32_t holds, so the distance must be worked out in a wider type.
    const struct {
        const char* what;
        std::vector<RawKey> keys;
        double row;
        float expected;
    } cases[] = {
        {"no keys", {}, 5.0, 0.0f},
        {"one key, before it", {{10, 3.5f, LinearByte}}, -100.0, 3.5f},
        {"one key, at it", {{10, 3.5f, LinearByte}}, 10.0, 3.5f},
        {"one key, after it", {{10, 3.5f, LinearByte}}, 1e6, 3.5f},
        {"before the first key", {{0, 2.0f, LinearByte}, {10, 4.0f, LinearByte}}, -0.5, 2.0f},
        {"before a first key of unknown kind", {{0, 2.0f, 9}, {10, 4.0f, LinearByte}}, -3.0, 2.0f},
        {"last key of unknown kind", {{0, 2.0f, LinearByte}, {10, 4.0f, 9}}, 10.0, 4.0f},
        {"after the last key", {{0, 2.0f, LinearByte}, {10, 4.0f, LinearByte}}, 1000.0, 4.0f},
        {"linear, middle", zeroToOne(LinearByte), 5.0, 0.5f},
        {"linear, fractional row", zeroToOne(LinearByte), 2.5, 0.25f},
        {"linear, at the last key", zeroToOne(LinearByte), 10.0, 1.0f},
        {"smooth, middle", zeroToOne(SmoothByte), 5.0, 0.5f},
        {"smooth, quarter", zeroToOne(SmoothByte), 2.5, 0.15625f},
        {"quadratic, middle", zeroToOne(QuadraticByte), 5.0, 0.25f},
        {"step, at the key", zeroToOne(StepByte), 0.0, 0.0f},
        {"step, just before the next key", zeroToOne(StepByte), 9.999, 0.0f},
        {"step, at the next key", zeroToOne(StepByte), 10.0, 1.0f},
        {"unknown kind 4, at its own row", {{0, 5.0f, 4}, {10, 1.0f, LinearByte}}, 0.0, 0.0f},
        {"unknown kind 4, inside", {{0, 5.0f, 4}, {10, 1.0f, LinearByte}}, 5.0, 0.0f},
        {"unknown kind 0xFF, inside", {{0, 5.0f, 0xFF}, {10, 1.0f, LinearByte}}, 5.0, 0.0f},
        {"middle key of three", {{0, 1.0f, LinearByte}, {10, 7.0f, LinearByte}, {20, 3.0f, LinearByte}}, 10.0, 7.0f},
        {"second segment", {{0, 1.0f, LinearByte}, {10, 7.0f, LinearByte}, {20, 3.0f, LinearByte}}, 15.0, 5.0f},
        {"keys far apart", {{-2000000000, 0.0f, LinearByte}, {2000000000, 4.0f, LinearByte}}, 0.0, 2.0f},
    };
    for (const auto& c : cases) {
        LoadedTrack loaded(TrackBytes(c.keys));
        // An exact comparison works because the expected values are exact in binary, such as
        // 0.15625 = 5/32.
        EXPECT_EQ(Track::ValueAt(&loaded.track, c.row), c.expected) << c.what;
    }
}

// Found by fuzzing (fuzz/corpus/TrackLoadFuzz/regression-row-not-a-number.track):
// turning such rows into a whole row for the key search was undefined.
TEST(Track, RowsBeyondTheWholeRowRangeLieBeforeOrAfterEveryKey) {
    const double infinity = std::numeric_limits<double>::infinity();
    // Keys on both ends of the int32_t range leave no whole row outside them, so the rows tested
    // just beyond have to be settled before they are converted.
    LoadedTrack loaded(TrackBytes({{INT32_MIN, 1.0f, LinearByte}, {0, 2.0f, LinearByte}, {INT32_MAX, 3.0f, LinearByte}}));
    // A double holds the half rows exactly, so -2147483648.5 really lies before the first key and
    // 2147483647.5 after the last. A row that is not a number lies on neither side and gives 0,
    // not a key's value.
    const struct { double row; float expected; } cases[] = {
        {std::nan(""), 0.0f}, {-infinity, 1.0f}, {-1e300, 1.0f}, {-2147483648.5, 1.0f}, {-2147483648.0, 1.0f},
        {2147483647.0, 3.0f}, {2147483647.5, 3.0f}, {2147483648.0, 3.0f}, {1e300, 3.0f}, {infinity, 3.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(Track::ValueAt(&loaded.track, c.row), c.expected) << c.row;

    LoadedTrack empty(TrackBytes({}));
    // Without keys there is no first or last value to hold, so the infinities give 0 too.
    for (double row : {std::nan(""), -infinity, infinity}) EXPECT_EQ(Track::ValueAt(&empty.track, row), 0.0f) << row;
}

TEST(Track, ValueAtAKeyRowIsTheKeyValueForEveryKnownKind) {
    for (uint8_t kind : {StepByte, LinearByte, SmoothByte, QuadraticByte}) {
        // The middle key ends one stretch and begins another. At its own row the curve has made no
        // progress, so each kind must give 6 there.
        LoadedTrack loaded(TrackBytes({{0, 1.0f, LinearByte}, {8, 6.0f, kind}, {16, 2.0f, LinearByte}}));
        EXPECT_EQ(Track::ValueAt(&loaded.track, 8.0), 6.0f) << int(kind);
    }
}

TEST(Track, FindKeyFloor) {
    LoadedTrack loaded(TrackBytes({{-5, 0, 0}, {0, 0, 0}, {3, 0, 0}, {10, 0, 0}}));
    // The result is the index of the last key at or before the row, and -1 when there is none. Row
    // 2 lies between the keys at 0 and 3, so it gives index 1.
    const struct { int32_t row; int expected; } cases[] = {
        {-6, -1}, {-5, 0}, {-1, 0}, {0, 1}, {2, 1}, {3, 2}, {9, 2}, {10, 3}, {1000, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(Track::FindKeyFloor(&loaded.track, c.row), c.expected) << c.row;

    LoadedTrack empty(TrackBytes({}));
    EXPECT_EQ(Track::FindKeyFloor(&empty.track, 0), -1);
}

TEST(Track, LoadReadsEveryFieldAndSignExtendsTheInterpolationByte) {
    // 0x7F and 0x80 lie on either side of the sign bit: read as unsigned, the last two bytes would
    // come out as 128 and 255 instead of -128 and -1.
    LoadedTrack loaded(TrackBytes({{-7, -1.25f, 0x7F}, {300000, 1e30f, 0x80}, {300001, 0.5f, 0xFF}}));
    ASSERT_EQ(loaded.status, 0);
    ASSERT_EQ(loaded.track.count, 3);
    const TrackKey expected[] = {{-7, -1.25f, 127}, {300000, 1e30f, -128}, {300001, 0.5f, -1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(loaded.track.keys[i].row, expected[i].row);
        EXPECT_EQ(loaded.track.keys[i].value, expected[i].value);
        EXPECT_EQ(loaded.track.keys[i].interpolation, expected[i].interpolation);
    }
}

TEST(Track, LoadOfAMissingFileFailsAndLeavesNoKeys) {
    TempFolder folder;
    Track track{nullptr, nullptr, 0};
    EXPECT_EQ(Track::Load(&track, (folder.Path() + "absent.track").c_str()), 1);
    EXPECT_EQ(track.count, 0);
    EXPECT_EQ(track.keys, nullptr);
    // A track whose load failed can still be evaluated and behaves like one without keys.
    EXPECT_EQ(Track::ValueAt(&track, 3.0), 0.0f);
}

// Files that break the format keep only the complete records they hold.
TEST(Track, MalformedFilesKeepOnlyCompleteRecords) {
    const std::vector<RawKey> two = {{0, 1.0f, LinearByte}, {8, 2.0f, StepByte}};
    // The keys kept are the smaller of the stated count and the complete records in the file, and
    // none for a count of zero or less. A record takes 9 bytes after the 4 bytes of the count, so
    // the cut to 4 + 9 + 5 leaves one whole record and 5 bytes of the second. The short count is
    // given its length because the string would otherwise end at its zero byte.
    const struct {
        const char* what;
        std::string bytes;
        int32_t keys;
    } cases[] = {
        {"empty file", "", 0},
        {"count cut short", std::string("\x02\x00", 2), 0},
        {"zero count", TrackBytes(0, two), 0},
        {"negative count", TrackBytes(-1, two), 0},
        {"most negative count", TrackBytes(INT32_MIN, two), 0},
        {"count larger than the records", TrackBytes(5, two), 2},
        {"huge count", TrackBytes(INT32_MAX, two), 2},
        {"last record cut short", TrackBytes(2, two).substr(0, 4 + 9 + 5), 1},
        {"bytes after the last record", TrackBytes(1, two), 1},
    };
    for (const auto& c : cases) {
        LoadedTrack loaded(c.bytes);
        EXPECT_EQ(loaded.status, 0) << c.what;
        ASSERT_EQ(loaded.track.count, c.keys) << c.what;
        // The key pointer is null exactly when no keys were kept, so either can be tested for an
        // empty track.
        EXPECT_EQ(loaded.track.keys == nullptr, c.keys == 0) << c.what;
        for (int i = 0; i < c.keys; ++i) EXPECT_EQ(loaded.track.keys[i].row, two[i].row) << c.what;
    }
}

TEST(Track, SaveWritesTheFileFormat) {
    TempFolder folder;
    // These keys are a local array that the track merely points to, so it is not handed to
    // Track::Clear as a loaded one is. The kind -1 must come out as the byte 0xFF, the reverse of
    // the sign extension in Load.
    TrackKey keys[] = {{-3, 0.75f, 1}, {64, -2.0f, 3}, {65, 1.0f, -1}};
    Track track{nullptr, keys, 3};
    std::string path = folder.Path() + "saved.track";
    ASSERT_EQ(Track::Save(&track, path.c_str()), 0);
    EXPECT_EQ(TempFolder::Read(path), TrackBytes({{-3, 0.75f, 1}, {64, -2.0f, 3}, {65, 1.0f, 0xFF}}));
    // Saving does not create missing folders; it fails with 1.
    EXPECT_EQ(Track::Save(&track, (folder.Path() + "no/such/folder.track").c_str()), 1);
}

// Gives each test its own folder and a new store with that folder as prefix. The folder is a
// member, so it exists before SetUp and is still there when TearDown destroys the store.
class TrackStoreTest : public testing::Test {
protected:
    void SetUp() override { store = TrackStore::Create(folder.Path().c_str()); }
    void TearDown() override { TrackStore::Destroy(store); }

    void WriteTrack(const std::string& name, float value) {
        // A single step key at row 0 makes the value at row 0 tell which version of the file was
        // read.
        folder.Write("_" + name + ".track", TrackBytes({{0, value, StepByte}}));
    }

    TempFolder folder;
    TrackStore* store = nullptr;
};

TEST_F(TrackStoreTest, StartsEmptyWithACopyOfThePrefix) {
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->count, 0);
    EXPECT_EQ(std::string(store->prefix), folder.Path());
    EXPECT_EQ(TrackStore::FindTrack(store, "Part"), -1);
}

TEST_F(TrackStoreTest, FirstRequestLoadsTheFileAndLaterRequestsReuseTheTrack) {
    WriteTrack("Part", 2.0f);
    Track* first = TrackStore::GetTrack(store, "Part");
    EXPECT_STREQ(first->name, "Part");
    EXPECT_EQ(Track::ValueAt(first, 0.0), 2.0f);

    WriteTrack("Part", 9.0f);  // not read again
    EXPECT_EQ(TrackStore::GetTrack(store, "Part"), first);
    EXPECT_EQ(Track::ValueAt(first, 0.0), 2.0f);
    EXPECT_EQ(store->count, 1);
}

TEST_F(TrackStoreTest, NamesAreCaseSensitiveAndKeepTheirSpaces) {
    // The two file names differ in case alone, so the test needs a file system that keeps them
    // apart.
    WriteTrack("Bloom Wet", 1.0f);
    WriteTrack("bloom wet", 2.0f);
    Track* upper = TrackStore::GetTrack(store, "Bloom Wet");
    Track* lower = TrackStore::GetTrack(store, "bloom wet");
    EXPECT_NE(upper, lower);
    EXPECT_EQ(Track::ValueAt(upper, 0.0), 1.0f);
    EXPECT_EQ(Track::ValueAt(lower, 0.0), 2.0f);
    // Indexes follow the order of the first requests.
    EXPECT_EQ(TrackStore::FindTrack(store, "Bloom Wet"), 0);
    EXPECT_EQ(TrackStore::FindTrack(store, "bloom wet"), 1);
}

TEST_F(TrackStoreTest, ATrackWithoutAFileStaysEmptyForGood) {
    // The failed lookup is remembered as well: the track gets its place in the store with no keys,
    // and later requests return it without trying the file again.
    Track* track = TrackStore::GetTrack(store, "Flash");
    EXPECT_EQ(track->count, 0);
    WriteTrack("Flash", 1.0f);  // too late: files are read once
    EXPECT_EQ(TrackStore::GetTrack(store, "Flash"), track);
    EXPECT_EQ(Track::ValueAt(track, 0.0), 0.0f);
}

// File names are assembled in a 260-byte buffer: 259 characters fit, one
// more and the track is left without keys instead of opening a cut-off name.
TEST_F(TrackStoreTest, FileNamesLongerThanTheBufferAreNotOpened) {
    std::string prefix = folder.Path() + "long/";
    std::filesystem::create_directory(prefix);
    TrackStore* longStore = TrackStore::Create(prefix.c_str());
    // The prefix, "_", the name and ".track" together make 259 characters, and the terminator
    // fills the 260th byte. With a prefix of 20 characters, fitting is 259 - 20 - 7 = 232.
    size_t fitting = 259 - prefix.size() - std::string("_.track").size();
    for (size_t length : {fitting, fitting + 1}) {
        std::string name(length, 'n');
        // The file is written for both lengths, so the longer name's empty track is due to its
        // length and not to a missing file.
        folder.Write("long/_" + name + ".track", TrackBytes({{0, 1.0f, StepByte}}));
        Track* track = TrackStore::GetTrack(longStore, name.c_str());
        EXPECT_STREQ(track->name, name.c_str());
        EXPECT_EQ(track->count, length == fitting ? 1 : 0) << length;
    }
    TrackStore::Destroy(longStore);
}

// A reload reads every track's file as it is now: changed, new or gone.
TEST_F(TrackStoreTest, ReloadReadsEveryFileAsItIsNow) {
    WriteTrack("Changed", 1.0f);
    WriteTrack("Removed", 2.0f);
    Track* changed = TrackStore::GetTrack(store, "Changed");
    Track* removed = TrackStore::GetTrack(store, "Removed");
    // Asked for before its file exists, so it already has an empty place in the store that the
    // reload can fill.
    Track* added = TrackStore::GetTrack(store, "Added");

    folder.Write("_Changed.track", TrackBytes({{0, 3.0f, LinearByte}, {10, 5.0f, StepByte}}));
    std::filesystem::remove(folder.Path() + "_Removed.track");
    WriteTrack("Added", 4.0f);
    TrackStore::Reload(store);

    EXPECT_EQ(store->count, 3);
    // The reload fills the tracks in place, so pointers handed out earlier stay good.
    EXPECT_EQ(TrackStore::GetTrack(store, "Changed"), changed);
    EXPECT_EQ(changed->count, 2);
    // Halfway from 3 to 5 on the new linear key; the old file would still give 1.
    EXPECT_EQ(Track::ValueAt(changed, 5.0), 4.0f);
    EXPECT_EQ(removed->count, 0);
    EXPECT_EQ(Track::ValueAt(removed, 0.0), 0.0f);
    EXPECT_EQ(Track::ValueAt(added, 0.0), 4.0f);
}
