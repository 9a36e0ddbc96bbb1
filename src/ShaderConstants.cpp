/*
 * Reads float constants from a text file and refuses a line that is neither blank, a comment nor a
 * single declaration. Code strips each line, a regular expression splits the rest into name and
 * number, and declaredOn remembers where each name appeared for the duplicate message. The
 * required names are checked after the last line, so their order in the file does not matter.
 */
#include "ShaderConstants.h"

#include <oru/Exception.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "File.h"

namespace {

const char* const expectedForm = "const float NAME = NUMBER;";

[[noreturn]] void Refuse(const std::string& message, int line) {
    throw Oru::Exception(message.c_str(), "src\\ShaderConstants", line);
}

std::string Quoted(const char* path) { return std::string("\"") + path + "\""; }

// The line without its comment and the spaces around what is left.
std::string Code(const std::string& line) {
    // Without a comment, find gives npos and substr takes the whole line.
    std::string code = line.substr(0, line.find("//"));
    const char* space = " \t\r\f\v";
    size_t first = code.find_first_not_of(space);
    return first == std::string::npos ? "" : code.substr(first, code.find_last_not_of(space) - first + 1);
}

}  // namespace

ShaderConstants ReadShaderConstants(const char* path, const std::vector<const char*>& required) {
    // regex_match must fit the whole stripped line, so 1.0f or a second declaration after the ';'
    // is refused. Group 1 is the name and group 2 the number with its sign and exponent.
    static const std::regex declaration(
        R"(const[ \t]+float[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*=[ \t]*(-?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?)[ \t]*;)");
    ShaderConstants constants{ReadTextFile(path), {}};
    std::map<std::string, int> declaredOn;
    std::istringstream lines(constants.text.GetData() ? constants.text.GetData() : "");
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string code = Code(line);
        std::smatch match;
        if (code.empty()) continue;
        if (!std::regex_match(code, match, declaration))
            Refuse(Quoted(path) + " line " + std::to_string(number) + ": expected " + expectedForm + ", found " + code,
                   21);
        const std::string name = match[1];
        if (declaredOn.count(name))
            Refuse(Quoted(path) + " line " + std::to_string(number) + ": " + name + " is declared again (first on line " +
                       std::to_string(declaredOn[name]) + ")",
                   24);
        const float value = std::strtof(match[2].str().c_str(), nullptr);
        // strtof gives infinity for a number beyond a float's range, about 3.4e38, so 1e39 is
        // refused here.
        if (!std::isfinite(value))
            Refuse(Quoted(path) + " line " + std::to_string(number) + ": " + match[2].str() + " is too large for a float",
                   27);
        declaredOn[name] = number;
        constants.values[name] = value;
    }
    for (const char* name : required)
        if (!constants.values.count(name))
            Refuse(Quoted(path) + ": " + name + " is not declared; expected a line " + expectedForm, 29);
    return constants;
}
