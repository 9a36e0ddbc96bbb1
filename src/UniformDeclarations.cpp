/*
 * Reads declarations out of GLSL text without a compiler, and maps track names to uniform names.
 * Tokens cuts the text into words and single marks, and the other scans walk that list.
 * DeclaredUniforms collects types and names, while InputsNotWrittenByVertexStage takes the
 * fragment stage's inputs and keeps those for which Assigns finds no assignment in the vertex
 * stage. Nothing is preprocessed, so declarations in inactive #if branches count as well.
 */
#include "UniformDeclarations.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace {

// The cast matters because isalnum is undefined for negative char values, which bytes above 127
// can be.
bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The text's words and single marks, comments left out.
std::vector<std::string> Tokens(const std::string& text) {
    // "vec3 a[2];" becomes vec3, a, [, 2, ] and ;. An operator such as "+=" becomes two tokens,
    // which Assigns relies on.
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
        } else if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i + 2);
            if (i != std::string::npos) i += 2;
        } else if (IsNameCharacter(text[i])) {
            size_t end = i;
            while (end < text.size() && IsNameCharacter(text[end])) ++end;
            tokens.push_back(text.substr(i, end - i));
            i = end;
        } else {
            if (!std::isspace(static_cast<unsigned char>(text[i]))) tokens.push_back(std::string(1, text[i]));
            ++i;
        }
        // A comment that runs to the end of the text leaves npos here, and the tokens so far are
        // the result.
        if (i == std::string::npos) break;
    }
    return tokens;
}

bool IsPrecision(const std::string& word) { return word == "lowp" || word == "mediump" || word == "highp"; }

bool IsInterpolation(const std::string& word) {
    return word == "flat" || word == "smooth" || word == "noperspective" || word == "centroid";
}

// The names declared "in" or "varying" outside any function.
std::vector<std::string> DeclaredInputs(const std::vector<std::string>& tokens) {
    std::vector<std::string> inputs;
    // Parentheses count as well as braces, so an "in" parameter of a function is not taken for an
    // input, while the "in" after "layout(location = 0)" is back at depth 0.
    int depth = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        if (token == "{" || token == "(") ++depth;
        if (token == "}" || token == ")") --depth;
        if (depth != 0 || (token != "in" && token != "varying")) continue;
        size_t at = i + 1;
        while (at < tokens.size() && (IsInterpolation(tokens[at]) || IsPrecision(tokens[at]))) ++at;
        // The first ++at steps over the type. "in vec2 uv, st;" yields uv and st; the digit test
        // drops the size in "c[2]".
        for (++at; at < tokens.size() && tokens[at] != ";"; ++at)
            if (IsNameCharacter(tokens[at][0]) && !std::isdigit(static_cast<unsigned char>(tokens[at][0])))
                inputs.push_back(tokens[at]);
        i = at;
    }
    return inputs;
}

// Whether the text assigns to name: "name =", "name.xy =", "name[i] =" or
// "name += ...", but not "name == ...".
bool Assigns(const std::vector<std::string>& tokens, const std::string& name) {
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] != name) continue;
        size_t at = i + 1;
        // Steps over the dot and the component name, two tokens.
        if (at + 1 < tokens.size() && tokens[at] == ".") at += 2;
        if (at < tokens.size() && tokens[at] == "[")
            while (at < tokens.size() && tokens[at] != "]") ++at;
        if (at < tokens.size() && tokens[at] == "]") ++at;
        if (at + 1 >= tokens.size()) continue;
        const std::string& op = tokens[at];
        // "name == x" gives two "=" tokens in a row, so a second one means a comparison.
        if (op == "=" && tokens[at + 1] != "=") return true;
        if ((op == "+" || op == "-" || op == "*" || op == "/") && tokens[at + 1] == "=") return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> InputsNotWrittenByVertexStage(const std::string& vertexGlsl, const std::string& fragmentGlsl) {
    const std::vector<std::string> vertex = Tokens(vertexGlsl);
    std::vector<std::string> unwritten;
    for (const std::string& input : DeclaredInputs(Tokens(fragmentGlsl)))
        if (!Assigns(vertex, input)) unwritten.push_back(input);
    return unwritten;
}

std::vector<UniformDeclaration> DeclaredUniforms(const std::string& glsl) {
    const std::vector<std::string> tokens = Tokens(glsl);
    std::vector<UniformDeclaration> uniforms;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] != "uniform") continue;
        size_t at = i + 1;
        while (at < tokens.size() && IsPrecision(tokens[at])) ++at;
        if (at >= tokens.size()) break;
        const std::string type = tokens[at++];
        // Names until the semicolon; an array's size is skipped.
        int depth = 0;
        // "uniform float a[4], b;" gives a and b, both float; the 4 is passed over at depth 1.
        for (; at < tokens.size() && tokens[at] != ";"; ++at) {
            if (tokens[at] == "[") ++depth;
            else if (tokens[at] == "]") --depth;
            else if (depth == 0 && tokens[at] != "," && IsNameCharacter(tokens[at][0])) uniforms.push_back({type, tokens[at]});
        }
        i = at;
    }
    return uniforms;
}

std::string GlslFileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // A file that did not open inserts nothing, so the result is an empty string and no exception.
    text << file.rdbuf();
    return text.str();
}

std::vector<UniformDeclaration> DeclaredUniformsOfFile(const std::string& path) {
    return DeclaredUniforms(GlslFileText(path));
}

std::string UniformNameOfTrack(const std::string& trackName) {
    std::string name = trackName;
    // remove only moves the kept characters forward, so erase must cut off the tail. Spaces alone
    // go; tabs stay.
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return name;
}
