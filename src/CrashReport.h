#pragma once

// The last resort, for the failures that nothing else catches: a fault of
// the processor on any thread (an access violation, in a graphics driver
// say), and std::terminate (an exception that leaves a thread, or one thrown
// while another unwinds). Each gives the desktop back, shows the "Fatal
// Error" box with what is known of the failure, and ends the process with
// status 1 at once: after such a failure no more of the program runs, not
// even its exit handlers.
void ReportCrashes();
