/*
 * Tracks which keys are down and answers GetAsyncKeyState from that. SDL calls WatchKeys for
 * events as they are queued; it translates the key and updates two arrays indexed by virtual-key
 * code, which the query reads. The arrays change only between StartKeyWatch and StopKeyWatch,
 * apart from the query clearing a press it has reported.
 */
#include "Keyboard.h"

#include "Win32.h"

namespace {

constexpr int keyCount = 256;
bool keyDown[keyCount];
bool pressedSinceQuery[keyCount];

struct KeyMapping {
    SDL_Keycode key;
    int virtualKey;
};

// Left and right modifiers share one virtual-key code, so callers cannot tell them apart.
const KeyMapping namedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},   {SDLK_TAB, VK_TAB},      {SDLK_RETURN, VK_RETURN},  {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},     {SDLK_LCTRL, VK_CONTROL}, {SDLK_RCTRL, VK_CONTROL}, {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},        {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_SPACE, VK_SPACE},   {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},    {SDLK_END, VK_END},       {SDLK_HOME, VK_HOME},     {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},            {SDLK_RIGHT, VK_RIGHT},   {SDLK_DOWN, VK_DOWN},     {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
};

// Runs inside SDL while it queues an event: it only records key state.
int SDLCALL WatchKeys(void*, SDL_Event* event) {
    if (event->type != SDL_KEYDOWN && event->type != SDL_KEYUP) return 1;
    int virtualKey = VirtualKeyOf(event->key.keysym.sym);
    // Unmapped keys share the code 0, so they must not reach the arrays.
    if (virtualKey == 0) return 1;
    bool down = event->type == SDL_KEYDOWN;
    keyDown[virtualKey] = down;
    if (down) pressedSinceQuery[virtualKey] = true;
    return 1;
}

}  // namespace

void StartKeyWatch() {
    SDL_AddEventWatch(WatchKeys, nullptr);
}

void StopKeyWatch() {
    SDL_DelEventWatch(WatchKeys, nullptr);
}

int VirtualKeyOf(SDL_Keycode key) {
    // Virtual-key codes of letters are the capitals' ASCII codes: SDLK_c gives 'A' + 2, which is
    // 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
    for (const KeyMapping& mapping : namedKeys)
        if (mapping.key == key) return mapping.virtualKey;
    return 0;
}

SHORT GetAsyncKeyState(int virtualKey) {
    if (virtualKey <= 0 || virtualKey >= keyCount) return 0;
    // Pumping queues the pending input and so runs WatchKeys before the arrays are read.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_PumpEvents();
    uint16_t state = (keyDown[virtualKey] ? 0x8000 : 0) | (pressedSinceQuery[virtualKey] ? 1 : 0);
    // A press is reported once: a key tapped between two queries gives 1, then 0.
    pressedSinceQuery[virtualKey] = false;
    return static_cast<SHORT>(state);
}
