/*
 * Turns the command line into options in one pass from left to right, stopping at the first help
 * request or error. The outcome starts as Error and becomes Run only after the last argument has
 * been accepted.
 */
#include "PreviewOptions.h"

#include "TimeArgument.h"
#include "WindowedDemo.h"

// ToolMain prints this text as it stands, for --help on stdout and after the reason for bad
// arguments on stderr, so it has to end with its own line break.
const char* const previewUsage = R"(usage: preview [--at SECONDS] [--paused]

Plays the production in a window, with its music, while you edit it: save
the track sheet, a shader or a picture and the picture follows. Run it from
the production's folder: the one that holds Data/ and the sheet,
production.sheet (or content/tracks/production.sheet, as in the repository).

  --at SECONDS   start at this time, from 0 to the production's end
  --paused       start paused
  --help         print this help

Keys:
  Space          pause, or play on (at the end: play from the start)
  Right, Left    one beat (8 rows) on or back, onto the beat grid
  Up, Down       one bar (32 rows) on or back, onto the beat grid
  Home           back to the start
  R              reload everything now
  B              show or hide the sculpture's bounds: the rectangle in
                 which the scene marches, drawn in yellow over the picture
                 (when the production has the sculpture)
  Escape         quit, as closing the window does

The title shows the time, the row and its place BAR:BEAT:ROW, as the sheet
writes it. At the end of the timeline the last frame stays, paused.

The sheet is compiled when the preview starts; then these files are
checked a few times a second, and reloaded when they change:
  the sheet                        compiled into Data/ as 'track compile'
                                   does; the tracks in use are read again
                                   from there; changed settings are used
                                   from the next start (the title says
                                   "settings changed" meanwhile)
  Data/*.vert, Data/*.frag         the programs that use the file are built
                                   again, the scenes' included
  the pictures and the skybox      loaded again
An edit that fails keeps the last good version in use and says why on
stderr, and the title names it until it is mended; one that succeeds says
so on stdout ("reloaded and in use").

Exit status: 0 after Escape or closing the window, 1 when the production
cannot start (its fatal report), 2 bad arguments.
)";

namespace {

// The outcome is already Error by default, so only the message is filled in. The options are fresh
// ones, so nothing read before the mistake reaches the caller.
PreviewArguments Error(const std::string& message) {
    PreviewArguments result;
    result.error = message;
    return result;
}

}  // namespace

PreviewArguments ParsePreviewArguments(int argc, char** argv, const std::function<int64_t()>& timelineEndMs) {
    PreviewArguments result;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // Later arguments are not looked at: "--help --bogus" prints the help, while "--bogus
        // --help" is an error.
        if (argument == "--help" || argument == "-h") {
            result.outcome = PreviewArguments::Outcome::Help;
            return result;
        }
        if (argument == "--paused") {
            result.options.paused = true;
        } else if (argument == "--at") {
            if (i + 1 == argc) return Error("--at needs a time in seconds");
            // The next argument is taken as the time whatever it looks like, so "--at --paused"
            // fails as a bad time rather than pausing. When --at is given twice, each time is
            // checked and the last one stays.
            std::string text = argv[++i];
            int64_t& ms = result.options.atMs;
            if (!ParseSeconds(text, &ms)) return Error("--at: '" + text + "' is not a time in seconds");
            // Asked only once a time has been read, because finding the end means reading the
            // production's settings, which can fail; without --at the arguments are read without
            // them.
            const int64_t endMs = timelineEndMs();
            // The rounded value is what counts, and both ends are allowed: "-0.0004" rounds to 0
            // and passes, "-0.001" gives -1 and is refused.
            if (ms < 0 || ms > endMs)
                return Error("--at: " + text + " s is outside the timeline (0 to " + WindowedDemo::SecondsText(endMs) + " s)");
        } else {
            return Error("unknown argument '" + argument + "'");
        }
    }
    result.outcome = PreviewArguments::Outcome::Run;
    return result;
}
