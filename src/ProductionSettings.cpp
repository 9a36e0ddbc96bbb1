/*
 * Turns lines of settings into a ProductionSettings and back into text. SettingsReader::Read
 * splits a line into tokens, matches them to a form, checks the value and only then stores it, so
 * a refused line leaves the settings as they were. Read takes the lines in order and Finish
 * follows the last one, since a gap in the scene numbers shows only then. ReadProductionSettings
 * drives both over the file and turns the reason they give into an exception.
 */
#include "ProductionSettings.h"

#include <oru/Exception.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "BeatGrid.h"
#include "File.h"

// The extern declarations in the header give these two external linkage; a const at namespace
// scope would otherwise be private to its source file.
const char* const settingsFileName = "production.settings";
const char* const productionSettingsPath = "Data/production.settings";

namespace {

const char* const defaultTitle = "hi mom";
const char* const defaultMusic = "Data/Drennik.mp3";
const char* const defaultSkybox = "Data/skyboxlol.jpg";
const double defaultTempo = 140.0;
const int32_t defaultEndRow = 616;

// EndTime divides by the tempo, so the lower bound also keeps that divisor away from zero.
const double slowestTempo = 1.0, fastestTempo = 1000.0;
const long lastScene = 999;

const char* const blanks = " \t\v\f\r\n";
const char* const settingList = "title, music, tempo, end, scene, picture or skybox";

// The uniforms every scene is given by the code, which no picture may take.
const char* const builtInUniforms[] = {"Time", "Row", "Resolution", "Skybox"};

// A word, or the text between two quotes.
struct Token {
    std::string text;
    bool quoted;
};

// The tokens of a line up to its comment. False, with why, for a quote that
// is not closed.
bool Tokenize(const std::string& line, std::vector<Token>* tokens, std::string* why) {
    // At the top of the loop, at is the first character of a token or npos. Quoted text is stepped
    // over whole, so the '#' test sees only a '#' outside quotes.
    size_t at = line.find_first_not_of(blanks);
    while (at != std::string::npos && line[at] != '#') {
        if (line[at] == '"') {
            size_t close = line.find('"', at + 1);
            if (close == std::string::npos) {
                *why = "a quote is not closed: " + line.substr(at);
                return false;
            }
            tokens->push_back({line.substr(at + 1, close - at - 1), true});
            at = close + 1;
        } else {
            // A word also ends at a quote or '#', without a blank between: tempo 120#fast gives
            // tempo and 120, and scene 1"Data/A.frag" gives three tokens.
            size_t end = line.find_first_of(std::string(blanks) + "\"#", at);
            tokens->push_back({line.substr(at, end == std::string::npos ? std::string::npos : end - at), false});
            at = end;
        }
        // After a quote that ends the line, at equals the line's length; the search then gives
        // npos and the loop ends.
        at = at == std::string::npos ? at : line.find_first_not_of(blanks, at);
    }
    return true;
}

// The form of each setting: its words after the name, q for a quoted one.
struct Form {
    const char* name;
    const char* shape;  // "q", "w", "wq": a quoted text or a word, in order
    const char* text;   // as the error shows it
};

// Each shape needs at least one letter: Read takes the token after the name as the value and the
// last token as the path, and looks at the shape's last letter.
const Form forms[] = {
    {"title", "q", "title \"TEXT\""},
    {"music", "q", "music \"Data/FILE.mp3\""},
    {"tempo", "w", "tempo BEATS_A_MINUTE"},
    {"end", "w", "end BAR:BEAT[:ROW] or end ROW"},
    {"scene", "wq", "scene NUMBER \"Data/FILE.frag\""},
    {"picture", "wq", "picture NAME \"Data/FILE\""},
    {"skybox", "q", "skybox \"Data/FILE\""},
};

const Form* FormOf(const std::string& name) {
    for (const Form& form : forms)
        if (name == form.name) return &form;
    return nullptr;
}

bool Fits(const std::vector<Token>& tokens, const char* shape) {
    // The 1 is the setting's name: "wq" needs three tokens, as in scene 1 "Data/A.frag".
    if (tokens.size() != 1 + std::strlen(shape)) return false;
    for (size_t i = 0; shape[i]; ++i)
        if (tokens[i + 1].quoted != (shape[i] == 'q')) return false;
    return true;
}

bool HasControlCharacter(const std::string& text) {
    // Read as unsigned, bytes from 0x80 up, as in UTF-8 text, pass; as negative values they would
    // count as below 0x20.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// What is wrong with a path the production reads, or "".
std::string PathProblem(const std::string& path) {
    const std::string quoted = "\"" + path + "\"";
    if (path.compare(0, 5, "Data/") != 0 || path.size() == 5)
        return quoted + " is not a file in Data/: a production reads its files from there, so write \"Data/NAME\"";
    if (HasControlCharacter(path)) return quoted + " holds a control character";
    size_t bad = path.find_first_of("\\<>:|?*");
    if (bad != std::string::npos)
        return quoted + " holds '" + path[bad] + "', which Windows refuses in a file name; folders are separated by '/'";
    std::istringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');)
        if (part.empty() || part == "." || part == "..")
            return quoted + " has an empty, '.' or '..' part: a file of Data/ is named by the folders down to it";
    // getline gives no empty part after a final '/': "Data/a/" splits into Data and a, so the loop
    // above lets it through.
    if (path.back() == '/') return quoted + " names a folder, not a file";
    return "";
}

bool IsGlslName(const std::string& name) {
    // The empty test comes first because name[0] is read next. The conversion to unsigned char
    // keeps isdigit, and isalnum below, within the values they are defined for.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])) || name.compare(0, 3, "gl_") == 0) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_') return false;
    return true;
}

// The fewest decimals that read back as the same double: "120", "128.5".
// A tempo lies from 1 to 1000, so the text stays short.
std::string DoubleText(double value) {
    char text[48];
    // 120 stops at 0 decimals, 128.5 at 1 and 120.25 at 2. From 1 up, 17 decimals give at least 18
    // significant digits, which is enough to restore a double, and 1000 then takes 22 characters
    // of the 48.
    for (int decimals = 0; decimals <= 17; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

bool ProductionSettings::Empty() const {
    return !title && !music && !tempo && !end && !skybox && scenes.empty() && pictures.empty();
}

// These getters leave the field unset, so Empty and SettingsText still see only what was set.
std::string ProductionSettings::Title() const { return title.value_or(defaultTitle); }
std::string ProductionSettings::Music() const { return music.value_or(defaultMusic); }
std::string ProductionSettings::Skybox() const { return skybox.value_or(defaultSkybox); }
double ProductionSettings::Tempo() const { return tempo.value_or(defaultTempo); }
int32_t ProductionSettings::EndRow() const { return end.value_or(defaultEndRow); }

double ProductionSettings::RowRate() const { return Tempo() * rowsPerBeat / 60.0; }

// The 60.0 makes the product a double, so a large row cannot overflow int32_t.
double ProductionSettings::EndTime() const { return EndRow() * 60.0 / (Tempo() * rowsPerBeat); }

bool SettingsReader::IsSetting(const std::string& word) { return FormOf(word) != nullptr; }

bool SettingsReader::SetOnce(const std::string& setting, int number, std::string* why) {
    // The key includes a scene's number or a picture's name: "scene 1" and "scene 2" can both be
    // set, while a second "scene 1" is refused with the line of the first.
    auto earlier = setOn.find(setting);
    if (earlier != setOn.end()) {
        *why = setting + " is already set on line " + std::to_string(earlier->second);
        return false;
    }
    setOn[setting] = number;
    return true;
}

bool SettingsReader::Read(const std::string& line, int number, std::string* why) {
    // An empty why means that nothing is wrong so far. The value checks below write their reason
    // into it instead of returning, and the test before SetOnce reads it.
    why->clear();
    std::vector<Token> tokens;
    if (!Tokenize(line, &tokens, why)) return false;
    // A quoted first token is never a setting's name, so "tempo" 120 with those quotes is refused.
    const Form* form = tokens.empty() || tokens[0].quoted ? nullptr : FormOf(tokens[0].text);
    if (!form) {
        *why = "unknown setting '" + (tokens.empty() ? line : tokens[0].text) + "': expected " + settingList;
        return false;
    }
    if (!Fits(tokens, form->shape)) {
        *why = std::string("expected ") + form->text + ", got '" + line.substr(0, line.find_last_not_of(blanks) + 1) + "'";
        return false;
    }
    // A std::string, so that the comparisons below compare text and not pointers.
    const std::string name = form->name;
    // Fits has made sure of a second token. For a one-value setting such as music, value and path
    // are the same token.
    const std::string& value = tokens[1].text;
    const std::string& path = tokens.back().text;  // for the settings that name a file

    std::string setting = name;
    double tempo = 0.0;
    int32_t endRow = 0;
    long scene = 0;
    if (name == "title") {
        if (value.empty()) *why = "the title is empty";
        if (HasControlCharacter(value)) *why = "the title holds a control character";
    } else if (name == "tempo") {
        char* end;
        tempo = std::strtod(value.c_str(), &end);
        // strtod stops at the first character it cannot use, so 120bpm leaves end at the b and is
        // refused. The range is tested in negated form because NaN fails both comparisons and so
        // is refused too.
        if (*end != 0 || !(tempo >= slowestTempo && tempo <= fastestTempo))
            *why = "bad tempo '" + value + "': expected beats a minute, a number from 1 to 1000";
    } else if (name == "end") {
        std::string grid;
        if (!ParseGridRow(value, &endRow, &grid))
            *why = "bad end '" + value + "': " + grid;
        else if (endRow <= 0)
            *why = "the end at row " + std::to_string(endRow) + " does not come after the start, row 0";
    } else if (name == "scene") {
        if (!ParseWhole(value, 0, lastScene, &scene))
            *why = "bad scene number '" + value + "': expected a whole number from 0 to " + std::to_string(lastScene);
        // Built from the parsed number rather than the word, so the key matches the one Finish
        // makes from the scene map.
        setting = "scene " + std::to_string(scene);
    } else if (name == "picture") {
        if (!IsGlslName(value))
            *why = "bad picture name '" + value + "': a sampler's name in GLSL is letters, digits and '_', "
                   "not beginning with a digit or gl_";
        // The comparison is exact and minds case: Time is refused, time is not.
        for (const char* builtIn : builtInUniforms)
            if (value == builtIn) *why = "'" + value + "' is a uniform every scene is given; name the picture otherwise";
        setting = "picture " + value;
    }
    // The title is the one setting that ends in a quoted text without being a path. An earlier
    // reason is kept, as the path is checked only while why is empty.
    if (why->empty() && form->shape[std::strlen(form->shape) - 1] == 'q' && name != "title") *why = PathProblem(path);
    // SetOnce runs last, and only for a good value, so a refused line does not claim the setting
    // for itself.
    if (!why->empty() || !SetOnce(setting, number, why)) return false;

    if (name == "title") settings.title = value;
    if (name == "music") settings.music = path;
    if (name == "skybox") settings.skybox = path;
    if (name == "tempo") settings.tempo = tempo;
    if (name == "end") settings.end = endRow;
    if (name == "scene") settings.scenes[static_cast<int>(scene)] = path;
    if (name == "picture") settings.pictures.push_back({value, path});
    // Files() keeps the line and the full setting, such as "scene 1", beside the path, which the
    // settings themselves do not hold.
    if (name != "title" && name != "tempo" && name != "end") files.push_back({number, setting, path});
    return true;
}

// Scene 0 may be left to the sculpture; every other number needs the one
// before it.
bool SettingsReader::Finish(int* line, std::string* why) const {
    for (const auto& scene : settings.scenes) {
        // Scenes 1, 2 and 4 fail at 4, because 3 is absent. The map runs in ascending order, so
        // the lowest gap is the one reported.
        if (scene.first < 2 || settings.scenes.count(scene.first - 1)) continue;
        *line = setOn.at("scene " + std::to_string(scene.first));
        *why = "scene " + std::to_string(scene.first) + " leaves out scene " + std::to_string(scene.first - 1) +
               ": number the scenes from 0 without a gap (from 1 while the sculpture stays at 0)";
        return false;
    }
    return true;
}

std::string SettingsText(const ProductionSettings& settings) {
    // Read takes this text back: the first line is a comment, and Quoted needs no escapes because
    // a quoted token from Tokenize cannot hold a quote.
    std::string text = "# The production's settings, written from its sheet by 'track compile'; demo reads them.\n";
    if (settings.title) text += "title " + Quoted(*settings.title) + "\n";
    if (settings.music) text += "music " + Quoted(*settings.music) + "\n";
    if (settings.tempo) text += "tempo " + DoubleText(*settings.tempo) + "\n";
    // A plain row, also when the sheet gave a bar and beat.
    if (settings.end) text += "end " + std::to_string(*settings.end) + "\n";
    for (const auto& scene : settings.scenes) text += "scene " + std::to_string(scene.first) + " " + Quoted(scene.second) + "\n";
    for (const auto& picture : settings.pictures) text += "picture " + picture.name + " " + Quoted(picture.path) + "\n";
    if (settings.skybox) text += "skybox " + Quoted(*settings.skybox) + "\n";
    return text;
}

// Scenes and pictures have no defaults and are copied as they stand.
ProductionSettings Completed(const ProductionSettings& settings) {
    ProductionSettings completed = settings;
    completed.title = settings.Title();
    completed.music = settings.Music();
    completed.tempo = settings.Tempo();
    completed.end = settings.EndRow();
    completed.skybox = settings.Skybox();
    return completed;
}

ProductionSettings ReadProductionSettings() {
    // Opened only to tell a missing file from other trouble: ENOENT gives the defaults, and any
    // other failure goes on to ReadTextFile.
    if (std::FILE* file = std::fopen(productionSettingsPath, "r")) {
        std::fclose(file);
    } else if (errno == ENOENT) {
        return {};
    }
    const Oru::String text = ReadTextFile(productionSettingsPath);
    SettingsReader reader;
    // Throws and so never returns, which is why the loop needs no exit after it.
    auto refuse = [](int number, const std::string& why) {
        const std::string message = Quoted(productionSettingsPath) + " line " + std::to_string(number) + ": " + why;
        throw Oru::Exception(message.c_str(), "src\\ProductionSettings", 30);
    };
    // A std::string cannot be made from a null pointer, so null data is read as no lines.
    std::istringstream lines(text.GetData() ? text.GetData() : "");
    std::string line, why;
    int number = 1;
    for (; std::getline(lines, line); ++number) {
        size_t first = line.find_first_not_of(blanks);
        // Read would refuse these lines as unknown settings. The continue still runs ++number, so
        // the numbers stay those of the file.
        if (first == std::string::npos || line[first] == '#') continue;
        if (!reader.Read(line, number, &why)) refuse(number, why);
    }
    // Finish replaces number, by now past the last line, with the line of the scene whose
    // predecessor is absent.
    if (!reader.Finish(&number, &why)) refuse(number, why);
    return reader.settings;
}
