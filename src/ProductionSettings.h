#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What makes a production one of its own: its title, music, tempo and end,
// the scenes that fragment shaders draw and the pictures they sample. A
// track sheet writes them above its tracks, and 'track compile' writes them
// into Data/production.settings, which demo reads before its window opens.
// Both hold one setting a line, in the same form:
//
//     title "hi dad"
//     music "Data/Song.mp3"
//     tempo 120                      beats a minute, 8 rows a beat
//     end 6:0                        the row (or BAR:BEAT[:ROW]) the show ends at
//     scene 1 "Data/Tunnel.frag"     "Part" 1 draws this fragment shader
//     picture Logo "Data/logo.png"   a sampler2D named Logo in any scene
//     skybox "Data/sky.jpg"          the cube cross a scene's samplerCube Skybox shows
//
// and blank lines and comments ('#' to the end of the line, outside quotes).
// Every setting may be left out, and then keeps the value of the production
// this repository ships: "hi mom", "Data/Drennik.mp3", 140 beats a minute,
// the end at row 616 (33 s), the sculpture as the only scene and
// "Data/skyboxlol.jpg". A file is named from the production's folder and
// lies in Data/, as the production reads it.
struct ProductionSettings {
    struct Picture {
        std::string name;
        std::string path;
    };

    std::optional<std::string> title;
    std::optional<std::string> music;
    std::optional<double> tempo;  // beats a minute
    std::optional<int32_t> end;   // row
    std::optional<std::string> skybox;
    std::map<int, std::string> scenes;  // the fragment file of each "Part" number
    std::vector<Picture> pictures;      // in the order written

    // Whether nothing is set.
    bool Empty() const;

    // The values in effect: the setting, or its default.
    std::string Title() const;
    std::string Music() const;
    std::string Skybox() const;
    double Tempo() const;
    int32_t EndRow() const;
    // Rows a second: the tempo times 8 rows a beat over 60 seconds. At 140
    // beats a minute it is the double nearest to 56/3.
    double RowRate() const;
    // Seconds: the end row at the row rate, worked out as row * 60 over
    // tempo * 8 so that row 616 at 140 beats a minute is exactly 33.0.
    double EndTime() const;
};

// The settings file's name in Data/, and the path demo reads it from,
// relative to the production's folder.
extern const char* const settingsFileName;
extern const char* const productionSettingsPath;

// Reads settings, a line at a time, as a sheet and the settings file write
// them, and says what is wrong with a line in words a maker can act on.
class SettingsReader {
public:
    // A file that a setting names, on the line that names it.
    struct File {
        int line;
        std::string setting;  // as the line begins: "music", "scene 1", "picture Logo"
        std::string path;
    };

    // Whether a line beginning with this word is a setting.
    static bool IsSetting(const std::string& word);

    // Reads a line whose first word is a setting, comment and all. False,
    // with the reason in `why`, when the line is not a good setting or sets
    // again what an earlier line set.
    bool Read(const std::string& line, int number, std::string* why);

    // After the last line: false, with the line and the reason, when the
    // scenes leave a number out.
    bool Finish(int* line, std::string* why) const;

    const std::vector<File>& Files() const { return files; }

    ProductionSettings settings;

private:
    // The first line that set it, by the setting's name as File writes it.
    bool SetOnce(const std::string& setting, int number, std::string* why);

    std::map<std::string, int> setOn;
    std::vector<File> files;
};

// The settings as the file holds them, a line for each one set, after a
// comment line that says where they come from.
std::string SettingsText(const ProductionSettings& settings);

// The settings with every one left out set to its default.
ProductionSettings Completed(const ProductionSettings& settings);

// Reads productionSettingsPath, or gives the defaults when there is no such
// file. Throws Oru::Exception ("src\ProductionSettings", 30) naming the file,
// the line and what is wrong with it, and the file reading's own when it
// cannot be read.
ProductionSettings ReadProductionSettings();
