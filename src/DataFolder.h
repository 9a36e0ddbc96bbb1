#pragma once

// Every data path begins with "Data/" and is resolved against the working
// directory. A program started from a shortcut or from a prompt in another
// folder has no Data folder there: then, when the executable's own folder
// holds one, that folder becomes the working directory. A Data folder in the
// working directory is always the one used. Folders are found and entered
// through the system's wide-character paths, so that any folder name and
// any path length will do.
//
// When neither folder holds a Data folder (an executable run from inside a
// zip viewer, say), the "Fatal Error" box says which folders were looked in
// and that a downloaded archive must be extracted first, and the result is
// false. A Data folder that lacks a file is the production's to report.
bool UseDataFolder();
