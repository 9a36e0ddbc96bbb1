// Prints what Windows reads from an executable without running it: its
// version strings and manifest through the resource functions, whether it
// carries an icon, and the values it exports, read through the loader as a
// graphics driver reads them from the program it runs in.
//
// Usage: executable_facts EXE
// Prints one fact a line ("product: hi mom", "export NAME: VALUE", ...), the
// manifest last, after a line "manifest:". Exits 1 when EXE cannot be read.

#include <Win32.h>

#include <cstdio>
#include <string>

namespace {

std::string VersionString(const std::string& path, const char* name) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) return "(none)";
    std::string data(size, '\0');
    if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data())) return "(none)";
    void* value = nullptr;
    UINT length = 0;
    std::string query = std::string("\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueA(data.data(), query.c_str(), &value, &length) || length == 0) return "(none)";
    return static_cast<const char*>(value);
}

std::string Resource(HMODULE module, LPCSTR type) {
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), type);
    if (!found) return "";
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return data ? std::string(data, SizeofResource(module, found)) : "";
}

void PrintExport(HMODULE module, const char* name) {
    auto value = reinterpret_cast<const DWORD*>(GetProcAddress(module, name));
    if (value)
        std::printf("export %s: %lu\n", name, static_cast<unsigned long>(*value));
    else
        std::printf("export %s: (none)\n", name);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: executable_facts EXE\n");
        return 2;
    }
    std::string path = argv[1];
    // Mapped as an image, but neither run nor linked to its libraries.
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    if (!module) {
        std::fprintf(stderr, "executable_facts: cannot load %s\n", path.c_str());
        return 1;
    }
    std::printf("product: %s\n", VersionString(path, "ProductName").c_str());
    std::printf("file version: %s\n", VersionString(path, "FileVersion").c_str());
    std::printf("icon: %s\n", Resource(module, RT_GROUP_ICON).empty() ? "no" : "yes");
    PrintExport(module, "NvOptimusEnablement");
    PrintExport(module, "AmdPowerXpressRequestHighPerformance");
    std::printf("manifest:\n%s\n", Resource(module, RT_MANIFEST).c_str());
    return 0;
}
