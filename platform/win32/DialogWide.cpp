#include "WideText.h"

// Kept apart from MessageBoxA, so that a program that brings its own
// MessageBoxA (a test recording what the box was given) gets the wide box
// through it too.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    std::string textBytes = text ? BytesOf(text) : "";
    std::string captionBytes = caption ? BytesOf(caption) : "Error";
    return MessageBoxA(owner, textBytes.c_str(), captionBytes.c_str(), type);
}
