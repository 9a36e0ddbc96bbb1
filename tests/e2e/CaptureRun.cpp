#include "CaptureRun.h"

ProgramResult RunCapture(const std::vector<std::string>& arguments, const std::string& workingFolder,
                         std::map<std::string, std::string> environment) {
    std::vector<std::string> command = arguments;
    command.insert(command.begin(), EXECUTABLE_DIR "/capture");
    environment["DISPLAY"] = "";  // removed
    environment["LIBGL_ALWAYS_SOFTWARE"] = "1";
    environment["DEMO_NO_DIALOG"] = "1";
    // Without one, the graphics libraries complain on stderr when there is no display.
    environment.emplace("XDG_RUNTIME_DIR", workingFolder);
    return RunProgram(command, {workingFolder, environment, 120});
}
