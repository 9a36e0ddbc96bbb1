#pragma once

// Every data path begins with "Data/" and is resolved against the working
// directory. A program started from a shortcut, from a prompt in another
// folder or from inside a zip viewer has no Data folder there: then, when
// the executable's own folder holds one, that folder becomes the working
// directory. A Data folder in the working directory is always the one used.
void UseDataBesideExecutable();
