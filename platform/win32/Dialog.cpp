/*
 * Writes a message to stderr, then shows it in an SDL message box. With DEMO_NO_DIALOG set to
 * exactly 1 no box opens and the caller gets IDOK at once; otherwise 0 tells it that the box could
 * not be shown.
 */
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "WindowTable.h"

namespace {

bool DialogsDisabled() {
    const char* setting = std::getenv("DEMO_NO_DIALOG");
    return setting && std::strcmp(setting, "1") == 0;
}

Uint32 BoxKind(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
        case MB_ICONWARNING: return SDL_MESSAGEBOX_WARNING;
        default: return SDL_MESSAGEBOX_INFORMATION;
    }
}

}  // namespace

// stderr first, so that scripts see the text even while the box waits.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (!text) text = "";
    if (!caption) caption = "Error";
    std::fprintf(stderr, "%s\n%s\n", caption, text);
    std::fflush(stderr);
    if (DialogsDisabled()) return IDOK;
    // An owner without a record gives a box with no parent.
    WindowRecord* record = FindWindowRecord(owner);
    if (SDL_ShowSimpleMessageBox(BoxKind(type), caption, text, record ? record->window : nullptr) != 0) return 0;
    return IDOK;
}
