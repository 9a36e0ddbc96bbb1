#pragma once

// Starts SDL's video subsystem on first use: windows, events, keyboard and
// display modes all need it. False when there is no video at all.
bool StartVideo();
