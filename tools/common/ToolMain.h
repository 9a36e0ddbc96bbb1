#pragma once

#include <oru/Exception.h>

#include <cstdio>
#include <functional>
#include <stdexcept>

#include "ParsedArguments.h"
#include "Win32.h"

// After a failure: when the working folder holds no Data/, which the
// production reads every file from, says so on stderr, naming the working
// folder and, when there is one, the folder above the tool that holds Data/.
void HintAtDataFolder(const char* name);

// What a tool's main does around its work: reads the arguments with parse,
// then prints the help (status 0), or the reason and the usage for bad
// arguments (status 2); otherwise runs the tool and returns its status. A
// failure of the production, while the arguments are read (its settings
// give the times allowed) or while it runs, ends it with the fatal report,
// as demo gives it, and a failure of the tool's own with its reason on
// stderr, each followed by HintAtDataFolder; both give status 1.
template <typename Options>
int ToolMain(const char* name, const char* usage, const std::function<ParsedArguments<Options>()>& parse,
             int (*run)(const Options&)) {
    using Outcome = typename ParsedArguments<Options>::Outcome;
    try {
        const ParsedArguments<Options> arguments = parse();
        if (arguments.outcome == Outcome::Help) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arguments.outcome == Outcome::Error) {
            std::fprintf(stderr, "%s: %s\n\n%s", name, arguments.error.c_str(), usage);
            return 2;
        }
        return run(arguments.options);
    } catch (const Oru::Exception& error) {
        Oru::String report = Oru::FatalReportText(error);
        MessageBoxA(nullptr, report.GetData(), "Fatal Error", MB_ICONERROR);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "%s: %s\n", name, error.what());
    }
    HintAtDataFolder(name);
    return 1;
}
