#pragma once

#include <string>
#include <vector>

class Audio;

// The one clock of the production: the music position gives the time, and
// the time times the row rate gives the row at which sync tracks are read.
// The clock's state is created on the first call of any operation and lives
// until the process ends. Track files are read from "Data/_NAME.track".
namespace Sync {

struct State;

// The clock's state, initialised on the first call.
State& Instance();

// The player whose position drives the clock.
void SetAudio(Audio* audio);
void SetRowRate(double rowsPerSecond);

// Seconds: the music position while a music channel exists, otherwise the
// wall-clock time since the clock's first use.
double GetTime();

// The row the tracks are read at now: the row rate times the music
// position, without the wall clock's fallback; 0.0 when no audio is set.
double GetRow();

// The named track's value at the current row; 0.0 when no audio is set.
float GetValue(const char* name);

// Reads every track file again (the production itself reads each once), and
// lists the track files anew.
void ReloadTracks();

// The names of the tracks whose files are in Data/, listed on first use.
const std::vector<std::string>& TrackNames();

// The track in Data/ that a uniform of this name takes: the one whose name
// without its spaces is the uniform's; "" when no track file has it, so that
// no uniform asks for a track that is not there.
std::string TrackForUniform(const std::string& uniformName);

}  // namespace Sync
