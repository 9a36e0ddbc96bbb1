/*
 * Makes a production with the starter script, then uses it as its owner would: lists its files,
 * renders a frame, and runs the script on the same folder again. The steps build on each other,
 * since the second run needs the folder that the first one filled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaptureRun.h"
#include "Picture.h"
#include "ReleaseRun.h"
#include "RunProgram.h"
#include "TempFolder.h"

// scripts/new-production.sh makes a production that plays at once: its
// sheet compiled, its scene, picture and music in Data/ with what the
// post-process and the glow need, and nothing of the sculpture.

TEST(StarterProduction, ANewFolderPlaysAtOnceAndIsNeverMadeOverAnother) {
    TempFolder folder;
    const std::string starter = folder.Path() + "mine/";
    ProgramResult made = RunProgram({SOURCE_DIR "/scripts/new-production.sh", starter});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.out.find("A new production in " + starter), std::string::npos) << made.out;

    ProgramResult listed = RunCapture({"--list-files"}, starter);
    ASSERT_EQ(listed.status, 0) << listed.err;
    // The whole list is compared in order, so an extra file fails the test just as a missing one
    // does.
    EXPECT_EQ(Lines(listed.out), (std::vector<std::string>{
                                     "Data/production.settings", "Data/VeskProc.vert", "Data/VeskProc.frag",
                                     "Data/Blit.vert", "Data/Blit.frag", "Data/Blur.frag", "Data/Mix.frag",
                                     "Data/Scene.frag", "Data/logo.jpg", "Data/music.mp3", "Data/_Bloom Dry.track",
                                     "Data/_Bloom Wet.track", "Data/_Blue.track", "Data/_Distortion.track",
                                     "Data/_Green.track", "Data/_Part.track", "Data/_Pulse.track", "Data/_Red.track",
                                     "Data/_VeskProc Mix.track"}));

    ProgramResult captured = RunCapture({"--at", "1", "--png", "frame.png"}, starter);
    ASSERT_EQ(captured.status, 0) << captured.err;
    Picture frame = Picture::Load(starter + "frame.png");
    ASSERT_FALSE(frame.Empty());
    const unsigned char* middle = frame.At(640, 360);
    const unsigned char* corner = frame.At(20, 20);
    // The pixels are copied into int vectors so that their three channels are compared, not two
    // pointers, and a failure prints them as numbers.
    EXPECT_NE(std::vector<int>(middle, middle + 3), std::vector<int>(corner, corner + 3)) << "no picture in the middle";

    // The sheet is read before the second run, to show afterwards that the refused run left it as
    // it was.
    const std::string sheet = TempFolder::Read(starter + "production.sheet");
    ProgramResult again = RunProgram({SOURCE_DIR "/scripts/new-production.sh", starter});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("is there already and not an empty folder"), std::string::npos) << again.err;
    EXPECT_EQ(TempFolder::Read(starter + "production.sheet"), sheet);
}
