#pragma once

#include <SDL.h>

// Key state kept from every key event SDL queues, including events nobody
// has taken out of the queue yet.
void StartKeyWatch();
void StopKeyWatch();

// The virtual-key code of an SDL key, or 0 for keys the stand-in does not map.
int VirtualKeyOf(SDL_Keycode key);
