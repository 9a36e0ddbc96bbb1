#pragma once

#include <string>

// A fresh folder of its own for one test, removed with everything in it
// when the test ends; tests running side by side never share files.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path, ending in '/'.
    const std::string& Path() const { return path; }
    // Writes a file below the folder and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    // The whole content of a file, or "<missing>" when it cannot be read.
    static std::string Read(const std::string& path);

private:
    std::string path;
};
