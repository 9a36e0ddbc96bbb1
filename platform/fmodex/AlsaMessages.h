#pragma once

// Keeps the ALSA library from printing its own diagnostics on stderr while
// SDL probes for an audio device (on a machine without a sound card it
// prints a dozen lines for the missing card before SDL moves on). SDL still
// reports the failure, and the silent output takes over.
void QuietAlsaMessages();
