#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DecodedMusic.h"
#include "DemoRun.h"
#include "PrivateDisplay.h"
#include "RunProgram.h"
#include "TempFolder.h"

// The real demo with the production's own Data, its sound sent to SDL's disk
// audio driver, which writes every sample the device receives to a file. So
// the audio stand-in's device path runs, and what a listener would hear is
// compared with the music decoded here.

namespace {

const int rate = 44100;

TEST(DemoSoundTest, TheOutputReceivesTheMusicSampleForSampleThenSilence) {
    TempFolder folder;
    std::string received = folder.Path() + "received.raw";
    // A display of its own: its fullscreen window leaves the shared one to other tests.
    PrivateDisplay display;
    ASSERT_NE(display.Name(), "") << "no virtual X server could be started";
    ProgramResult result = RunProgram(
        DemoRun::Command(),
        DemoRun::Options(SOURCE_DIR, 120,
                         {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", received}, {"DISPLAY", display.Name()}}));
    // SDL says on stderr where its disk driver writes; nothing else may be said.
    std::string driverNotice = "CRITICAL: You are using the SDL disk i/o audio driver!\nCRITICAL:  Writing to file [" +
                               received + "].\n";
    EXPECT_EQ(result.err.substr(0, driverNotice.size()), driverNotice);
    result.err.erase(0, driverNotice.size());
    DemoRun::ExpectWholeTimeline(result);

    std::vector<float> music = DecodeMusic(SOURCE_DIR "/Data/Drennik.mp3");
    ASSERT_FALSE(music.empty());
    std::vector<float> output = ReadRawSamples(received);
    MusicInOutput found = FindMusic(output, music);
    ASSERT_GE(found.offset, 0) << "no music reached the output (" << output.size() / 2 << " frames received)";
    RecordProperty("silentFramesBeforeTheMusic", std::to_string(found.offset));
    RecordProperty("musicFramesReceived", std::to_string(found.matchedFrames));
    // The device runs from start-up; until the music starts it hears silence.
    EXPECT_EQ(found.loudFramesBefore, 0);
    // Then the music from its first sample, without a gap or a repeat, for
    // the whole run: the position that ends it at 33 s runs at most the
    // output's latency, two blocks, ahead of what the device took. After the
    // run only silence.
    EXPECT_GE(found.matchedFrames, 33 * rate - 2 * 1024) << "the output left the music at its frame " << found.matchedFrames
                                              << " (" << found.matchedFrames / double(rate) << " s)";
    EXPECT_EQ(found.loudFramesAfter, 0) << "of " << found.framesAfter << " frames after the music";
}

}  // namespace
