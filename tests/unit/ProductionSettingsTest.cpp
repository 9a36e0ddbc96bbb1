#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ExpectRaises.h"
#include "ProductionSettings.h"
#include "TempFolder.h"
#include "TrackSheet.h"

// A production's settings as a sheet writes them, compiled into the file
// that demo reads. Left out, each keeps the shipped production's value to
// the bit.

namespace {

uint64_t Bits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

struct Parsed {
    Sheet sheet;
    std::vector<SheetError> errors;
};

Parsed Parse(const std::string& text) {
    Parsed parsed;
    parsed.sheet = ParseSheet(text, parsed.errors);
    return parsed;
}

// A folder holding Data/, the working folder while it lives.
class ProductionFolder {
public:
    ProductionFolder() : before(std::filesystem::current_path()) {
        std::filesystem::create_directory(folder.Path() + "Data");
        std::filesystem::current_path(folder.Path());
    }
    ~ProductionFolder() { std::filesystem::current_path(before); }

    void Write(const std::string& name, const std::string& text) const { folder.Write(name, text); }
    const std::string& Path() const { return folder.Path(); }

private:
    TempFolder folder;
    std::filesystem::path before;
};

}  // namespace

// 140 beats a minute at 8 rows a beat is the row rate of 56/3, 0x4032AAAAAAAAAAAB,
// and row 616 is 33.0 s compared as a double, whether set or left out.
TEST(ProductionSettings, TheShippedProductionsValuesAreTheDefaultsToTheBit) {
    ProductionSettings leftOut;
    Parsed written = Parse("title \"hi mom\"\nmusic \"Data/Drennik.mp3\"\ntempo 140\nend 19:1\n"
                           "skybox \"Data/skyboxlol.jpg\"\n");
    ASSERT_TRUE(written.errors.empty()) << written.errors.front().message;
    for (const ProductionSettings& settings : {leftOut, written.sheet.settings}) {
        EXPECT_EQ(Bits(settings.RowRate()), 0x4032AAAAAAAAAAABu);
        EXPECT_EQ(settings.RowRate(), 18.666666666666668);
        EXPECT_EQ(settings.EndTime(), 33.0);
        EXPECT_EQ(settings.EndRow(), 616);
        EXPECT_EQ(settings.Title(), "hi mom");
        EXPECT_EQ(settings.Music(), "Data/Drennik.mp3");
        EXPECT_EQ(settings.Skybox(), "Data/skyboxlol.jpg");
        EXPECT_TRUE(settings.scenes.empty());
    }
    EXPECT_TRUE(leftOut.Empty());
    EXPECT_FALSE(written.sheet.settings.Empty());
}

TEST(ProductionSettings, TheTempoGivesTheRowRateAndTheEndItsTime) {
    Parsed parsed = Parse("tempo 120\nend 4:0\n");
    ASSERT_TRUE(parsed.errors.empty());
    EXPECT_EQ(parsed.sheet.settings.RowRate(), 16.0);
    EXPECT_EQ(parsed.sheet.settings.EndRow(), 128);
    EXPECT_EQ(parsed.sheet.settings.EndTime(), 8.0);
    Parsed odd = Parse("tempo 128.5\nend 100\n");
    ASSERT_TRUE(odd.errors.empty());
    EXPECT_DOUBLE_EQ(odd.sheet.settings.EndTime(), 100 / (128.5 * 8 / 60));
}

// The file holds what the sheet sets, and reads back as the same settings;
// '#' inside quotes belongs to the text.
TEST(ProductionSettings, TheFileReadsBackAsTheSheetsSettings) {
    const char* const sheet = "title \"hi #1 dad\"   # the window's\n"
                              "music \"Data/Song.mp3\"\ntempo 128.5\nend 6:0:4\n"
                              "scene 1 \"Data/Tunnel.frag\"\nscene 2 \"Data/sub/Rings.frag\"\n"
                              "picture Logo \"Data/logo.png\"\npicture Stars_2 \"Data/stars.jpg\"\nskybox \"Data/sky.jpg\"\n"
                              "track Part\n0 1 step\n";
    Parsed parsed = Parse(sheet);
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front().message;
    const std::string text = SettingsText(parsed.sheet.settings);
    EXPECT_EQ(text, "# The production's settings, written from its sheet by 'track compile'; demo reads them.\n"
                    "title \"hi #1 dad\"\nmusic \"Data/Song.mp3\"\ntempo 128.5\nend 196\n"
                    "scene 1 \"Data/Tunnel.frag\"\nscene 2 \"Data/sub/Rings.frag\"\n"
                    "picture Logo \"Data/logo.png\"\npicture Stars_2 \"Data/stars.jpg\"\nskybox \"Data/sky.jpg\"\n");

    ProductionFolder folder;
    folder.Write("Data/production.settings", text);
    ProductionSettings read = ReadProductionSettings();
    EXPECT_EQ(SettingsText(read), text);
    EXPECT_EQ(read.Title(), "hi #1 dad");
    EXPECT_EQ(read.scenes.count(2), 1u);
    EXPECT_EQ(read.pictures.size(), 2u);
    EXPECT_EQ(parsed.sheet.files.size(), 6u);
    EXPECT_EQ(parsed.sheet.files.at(1).setting, "scene 1");
    EXPECT_EQ(parsed.sheet.files.at(1).line, 5);
}

// Each file a setting names must be in the Data folder the sheet compiles into.
TEST(ProductionSettings, TheSheetNamesEachFileItCannotFind) {
    ProductionFolder folder;
    folder.Write("Data/Song.mp3", "");
    Parsed parsed = Parse("music \"Data/Song.mp3\"\nscene 1 \"Data/Tunnel.frag\"\npicture Logo \"Data/logo.png\"\n");
    ASSERT_TRUE(parsed.errors.empty());
    const std::vector<SheetError> missing = MissingFiles(parsed.sheet, folder.Path() + "Data");
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0].line, 2);
    EXPECT_EQ(missing[0].message,
              "scene 1 \"Data/Tunnel.frag\": there is no file " + folder.Path() + "Data/Tunnel.frag");
    EXPECT_EQ(missing[1].line, 3);
}

// Demo reads the file before its window opens: none gives the defaults, a
// bad line the fatal report with the file's line.
TEST(ProductionSettings, DemoReadsTheFileOrTheDefaults) {
    ProductionFolder folder;
    EXPECT_TRUE(ReadProductionSettings().Empty());
    folder.Write("Data/production.settings", "# settings\n\ntitle \"x\"\ntempo 0\n");
    ExpectRaises([] { ReadProductionSettings(); },
                 "\"Data/production.settings\" line 4: bad tempo '0': expected beats a minute, a number from 1 to 1000",
                 "src\\ProductionSettings", 30);
    folder.Write("Data/production.settings", "scene 2 \"Data/a.frag\"\n");
    ExpectRaises([] { ReadProductionSettings(); },
                 "\"Data/production.settings\" line 1: scene 2 leaves out scene 1: number the scenes from 0 without a "
                 "gap (from 1 while the sculpture stays at 0)",
                 "src\\ProductionSettings", 30);
}
