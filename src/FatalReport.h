#pragma once

#include <exception>
#include <string>

// How a failure the program cannot go on from is told: the desktop gets back
// what the show took from it, then the "Fatal Error" box says what went wrong.

// The desktop as it was before the show: its own display mode, and the
// cursor shown for this thread.
void RestoreDesktop();

// The "Fatal Error" box, in front of everything; returns once dismissed.
// The wide form is for text that names folders, in any language.
void ShowFatalReport(const char* text);
void ShowFatalReport(const wchar_t* text);

// What the box says of a failure raised as an exception: the engine's
// report, a standard exception's own text (out of memory, say), or that its
// type is unknown.
std::string FailureText(const std::exception_ptr& failure);
