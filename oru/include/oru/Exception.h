#pragma once

#include "oru/String.h"

namespace Oru {

// The one error type of the program: a fixed message, the source path of
// the module that raised it and the line there.
//
// The module and line of every raise site are fixed values, part of the
// report a user sees ("src\\Window", 44), not where the raise stands in
// today's file: do not turn them into __FILE__ or __LINE__. The tests and
// the Windows build's box check compare whole reports with them.
class Exception {
public:
    Exception(const String& message, const String& file, int line)
        : message(message), file(file), line(line) {}

    String GetMessageText() const { return message; }
    String GetFile() const { return file; }
    int GetLine() const { return line; }

private:
    String message;
    String file;
    int line;
};

// The text of the fatal report: the message, an empty line, then the file
// field and the line number.
inline String FatalReportText(const Exception& error) {
    return error.GetMessageText() + "\n\nFile: " + error.GetFile() + "\nLine: " + error.GetLine();
}

inline void RaiseStringIndexError(const char* message, int line) {
    throw Exception(message, "oru\\include\\oru\\String", line);
}

}  // namespace Oru
