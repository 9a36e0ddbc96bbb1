#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <algorithm>
#include <fstream>
#include <future>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

#include "MusicChannel.h"
#include "Output.h"
#include "TempFolder.h"
#include "ToneMp3.h"

namespace {

std::vector<char> FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), {});
}

// The music through a pipe that holds back all but its first bytes until
// Release, so that a block's decode waits inside the output's thread.
class PipedMusic {
public:
    PipedMusic() : path(folder.Path() + "music.mp3"), music(FileBytes(ToneMp3())) {
        if (mkfifo(path.c_str(), 0600) != 0 || music.size() <= held) throw std::runtime_error("no pipe");
        writer = std::thread([this] {
            std::ofstream out(path, std::ios::binary);
            out.write(music.data(), held).flush();
            restWanted.get_future().wait();
            out.write(music.data() + held, static_cast<std::streamsize>(music.size() - held));
        });
        stream = Mp3Stream::Open(path.c_str(), Output::sampleRate);
    }
    ~PipedMusic() {
        if (writer.joinable()) Release();
    }
    void Release() {
        restWanted.set_value();
        writer.join();
    }

    static constexpr size_t held = 4096;
    TempFolder folder;
    std::string path;
    std::vector<char> music;
    std::promise<void> restWanted;
    std::thread writer;
    std::unique_ptr<Mp3Stream> stream;
};

// Renders a block of a second on the output's own thread; the first bytes
// of the music do not hold it, so it waits for the pipe.
class MusicChannelTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(piped.stream);
        channel.Start(piped.stream.get(), false);
        output = std::thread([this] { channel.Render(block.data(), Output::sampleRate, 0.0); });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    // Runs a control of the main thread; false if it is still waiting after 5 s.
    template <typename Control>
    bool AnswersWhileDecoding(Control control) {
        std::future<void> done = std::async(std::launch::async, control);
        bool answered = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        piped.Release();
        output.join();
        return answered;
    }

    unsigned int Position() {
        unsigned int position = 0xDEAD;
        EXPECT_EQ(channel.getPosition(&position, FMOD_TIMEUNIT_MS), FMOD_OK);
        return position;
    }

    PipedMusic piped;
    MusicChannel channel{1024};
    std::vector<float> block = std::vector<float>(Output::sampleRate * Output::channels, 1.0f);
    std::thread output;
};

}  // namespace

// The frame loop reads the position many times a frame.
TEST_F(MusicChannelTest, APositionReadDoesNotWaitForADecode) {
    unsigned int position = 0xDEAD;
    ASSERT_TRUE(AnswersWhileDecoding([&] { position = Position(); })) << "the position read waited for the decode";
    EXPECT_EQ(position, 0u);
}

// A block decoded from the old place is not played, and the new place holds.
TEST_F(MusicChannelTest, AMoveDuringADecodeDropsTheBlock) {
    ASSERT_TRUE(AnswersWhileDecoding([&] { channel.setPosition(1000, FMOD_TIMEUNIT_MS); }));
    EXPECT_EQ(std::count(block.begin(), block.end(), 0.0f), static_cast<long>(block.size()));
    EXPECT_EQ(Position(), 1000u);
}
