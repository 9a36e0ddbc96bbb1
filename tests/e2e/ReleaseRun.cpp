#include "ReleaseRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Folder entries end in a slash in both listings. The test for an empty entry comes first because
// back() needs a character.
std::vector<std::string> FilesOfListing(const std::string& listing) {
    std::vector<std::string> files;
    for (const std::string& entry : Lines(listing))
        if (!entry.empty() && entry.back() != '/') files.push_back(entry);
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// Only text that ends in a newline counts as a line: "a\nb\n" gives a and b, but "a\nb" gives just
// a.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

PackedRelease PackRelease(const std::string& folder, const std::string& name, const std::string& listed) {
    std::filesystem::create_directories(folder + "build-release/bin");
    std::filesystem::create_directories(folder + "build-windows/bin");
    std::filesystem::copy_file(EXECUTABLE_DIR "/track", folder + "build-release/bin/demo",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder + "main.c") << "int main(void) { return 0; }\n";
    RunProgram({"x86_64-w64-mingw32-gcc", "-o", folder + "build-windows/bin/demo.exe", folder + "main.c"});

    ProgramOptions here;
    here.workingDirectory = folder;
    here.environment = {{"LIBGL_ALWAYS_SOFTWARE", "1"}, {"XDG_RUNTIME_DIR", folder}};
    PackedRelease release;
    // The "-" fills $0, so name is $1 and the list is $2. The list's last newline is cut because
    // the here-string adds one, and mapfile would otherwise make an empty last file name. One
    // array element per line keeps names with spaces whole.
    release.packed = RunProgram({"bash", "-c",
                                 "source " SOURCE_DIR "/scripts/lib/pack.sh && mapfile -t files <<< \"$2\" && "
                                 "capture=" EXECUTABLE_DIR "/capture && "
                                 "pack_release \"$1\" \"$(production_setting title $capture)\" "
                                 "\"$(production_seconds $capture)\" \"${files[@]}\"",
                                 "-", name, listed.substr(0, listed.size() - 1)},
                                here);
    const std::string linux = folder + "dist/" + name + "-linux-x86_64.tar.gz";
    const std::string windows = folder + "dist/" + name + "-windows-x64.zip";
    release.linuxFiles = FilesOfListing(RunProgram({"tar", "-tzf", linux}).out);
    release.windowsFiles = FilesOfListing(RunProgram({"unzip", "-Z1", windows}).out);
    release.linuxReadme = RunProgram({"tar", "-xzOf", linux, name + "-linux-x86_64/README.txt"}).out;
    release.windowsReadme = RunProgram({"unzip", "-p", windows, name + "-windows-x64/README.txt"}).out;
    return release;
}

std::vector<std::string> ArchiveFiles(const std::string& archiveFolder, const std::string& demo,
                                      const std::string& listed) {
    std::vector<std::string> files = {archiveFolder + "/" + demo, archiveFolder + "/README.txt"};
    for (const std::string& file : Lines(listed)) files.push_back(archiveFolder + "/" + file);
    std::sort(files.begin(), files.end());
    return files;
}
