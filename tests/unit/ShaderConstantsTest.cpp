/*
 * Checks shader constants in both directions: declarations read from a file into floats, and
 * engine sizes written out as GLSL declarations. The first test writes each text to a temporary
 * file and expects either exact values with the text unchanged, or an Oru::Exception whose message
 * starts as the table says. The second takes the generated text apart with a regular expression
 * and compares the numbers with the engine's.
 */
#include <gtest/gtest.h>

#include <oru/Exception.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "Screen.h"
#include "ShaderConstants.h"
#include "ShaderProgram.h"
#include "TempFolder.h"

// A constants file is read in one form only: a line either declares a
// float in full or is a comment or blank. What a maker may write by mistake
// either reads as meant or stops the load with the line, never a quiet
// wrong value.
TEST(ShaderConstants, ReadsTheOneFormAndRefusesEverythingElse) {
    const std::vector<const char*> required = {"kSkinRadius", "kSlabThrow"};
    const struct {
        const char* text;
        float skin;        // when it reads
        const char* error; // the start of the message after the file's name, when it does not
    } cases[] = {
        {"const float kSkinRadius = 1.32;\nconst float kSlabThrow = 0.3;\n", 1.32f, nullptr},
        {"// was: kSkinRadius = 1.0\nconst float kSkinRadius = 1.32; // kSkinRadius = 9\n"
         "\n   \t\nconst float kSlabThrow = 0.3;", 1.32f, nullptr},
        {"const float kSkinRadius=1.32;\nconst  float\tkSlabThrow =.3 ;\n", 1.32f, nullptr},
        {"const float kSkinRadius = 2e-1;\nconst float kSlabThrow = -0.3;\nconst float kOther = 4.;\n", 0.2f, nullptr},
        {"const float kSkinRadius = 1.32;\n", 0, ": kSlabThrow is not declared"},
        {"// const float kSlabThrow = 0.3;\nconst float kSkinRadius = 1.32;\n", 0, ": kSlabThrow is not declared"},
        {"const float kSkinRadius = 1.32;\nconst float kSlabThrow = 0.3;\nconst float kSkinRadius = 1.0;\n", 0,
         " line 3: kSkinRadius is declared again (first on line 1)"},
        {"const float kSkinRadius = 1.32;\nconst float kSlabThrow = 0.3\n", 0, " line 2: expected const float NAME"},
        {"const float kSkinRadius = 1.32; const float kSlabThrow = 0.3;\n", 0, " line 1: expected const float NAME"},
        {"/* const float kSkinRadius = 1.0; */\n", 0, " line 1: expected const float NAME"},
        {"const vec2 kSize = vec2(1.0);\n", 0, " line 1: expected const float NAME"},
        {"const float kSkinRadius = 1.32f;\n", 0, " line 1: expected const float NAME"},
        {"const float kSkinRadius = 1e39;\n", 0, " line 1: 1e39 is too large for a float"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = folder.Write("Sculpture.glsl", c.text);
        // Each case may end either way, so both branches first check that this outcome was the
        // expected one. The float comparison is exact: 2e-1 has to read as the same float as 0.2f.
        try {
            ShaderConstants constants = ReadShaderConstants(path.c_str(), required);
            ASSERT_EQ(c.error, nullptr) << "read, but should stop with" << c.error;
            EXPECT_EQ(constants.values.at("kSkinRadius"), c.skin);
            EXPECT_STREQ(constants.text.GetData(), c.text);
        } catch (const Oru::Exception& error) {
            ASSERT_NE(c.error, nullptr) << error.GetMessageText().GetData();
            // Searching backwards from position 0 can match at index 0 alone, so this is a test
            // for a prefix. The rest of the message stays free.
            EXPECT_EQ(std::string(error.GetMessageText().GetData()).rfind("\"" + path + "\"" + c.error, 0), 0u)
                << error.GetMessageText().GetData();
            EXPECT_STREQ(error.GetFile().GetData(), "src\\ShaderConstants");
        }
    }
}

// The sizes reach the shaders as declarations of exactly the engine's values.
TEST(ShaderSizes, DeclaresTheEnginesSizesExactly) {
    const std::string sizes = ShaderSizes();
    std::map<std::string, std::vector<float>> declared;
    // Group 1 is the name, group 2 the first number, and group 3 the second number of a vec2. The
    // iterator refers to both the text and the expression, so they must be named objects that
    // outlive the loop.
    const std::regex declaration(R"(const (?:float|vec2) (\w+) = (?:vec2\()?([-+0-9.e]+)(?:, ([-+0-9.e]+)\))?;)");
    for (std::sregex_iterator it(sizes.begin(), sizes.end(), declaration), end; it != end; ++it) {
        // For a plain float group 3 does not take part in the match and reads as empty text, so
        // one number is stored; a vec2 stores two, in order.
        for (int number : {2, 3}) {
            const std::string text = (*it)[number];
            if (text.empty()) continue;
            EXPECT_NE(text.find_first_of(".e"), std::string::npos) << text << " is no float literal in GLSL";
            declared[(*it)[1]].push_back(std::strtof(text.c_str(), nullptr));
        }
    }
    // A name that was not declared yields an empty vector here, and one declared twice a longer
    // vector, so either fails the comparison. Equality is exact, so the text needs enough digits
    // to give back the same float.
    EXPECT_EQ(declared["kScreenSize"], (std::vector<float>{float(screenWidth), float(screenHeight)}));
    EXPECT_EQ(declared["kSceneSize"], (std::vector<float>{float(sceneWidth), float(sceneHeight)}));
    EXPECT_EQ(declared["kFocalLength"], std::vector<float>{focalLength});
    EXPECT_EQ(declared["kGlowSize"], std::vector<float>{float(glowSize)});
}
