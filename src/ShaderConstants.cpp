#include "ShaderConstants.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::vector<float> ShaderConstant(const std::string& path, const std::string& name) {
    std::vector<float> numbers;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    size_t declaration = source.find(" " + name + " = ");
    if (declaration == std::string::npos || source.rfind("const ", declaration) == std::string::npos) return numbers;
    size_t end = source.find(';', declaration);
    std::string value = source.substr(declaration + name.size() + 4, end - declaration - name.size() - 4);
    for (size_t i = 0; i < value.size(); ++i) {
        bool startsNumber = std::isdigit(static_cast<unsigned char>(value[i])) ||
                            ((value[i] == '-' || value[i] == '.') && i + 1 < value.size() &&
                             std::isdigit(static_cast<unsigned char>(value[i + 1])));
        bool insideName = i > 0 && (std::isalnum(static_cast<unsigned char>(value[i - 1])) || value[i - 1] == '.');
        if (!startsNumber || insideName) continue;
        char* after = nullptr;
        numbers.push_back(std::strtof(value.c_str() + i, &after));
        i = static_cast<size_t>(after - value.c_str());
    }
    return numbers;
}
