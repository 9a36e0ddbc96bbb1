#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FileWatch.h"
#include "TempFolder.h"

using Files = std::vector<std::string>;

// Each way an editor or a user changes a file is seen once, and only for that file.
TEST(PreviewFileWatch, SeesEachChangeOnce) {
    TempFolder folder;
    std::string shader = folder.Write("Scene.frag", "void main() {}\n");
    std::string picture = folder.Write("face.png", "png");
    std::string later = folder.Path() + "later.sheet";
    FileWatch watch({shader, picture, later});
    EXPECT_EQ(watch.Changed(), Files{});

    folder.Write("Scene.frag", "void main() { }\n");  // written in place
    EXPECT_EQ(watch.Changed(), Files{shader});
    EXPECT_EQ(watch.Changed(), Files{});

    folder.Write("face.png.new", "png");  // same size, renamed over it
    std::filesystem::rename(picture + ".new", picture);
    EXPECT_EQ(watch.Changed(), Files{picture});

    folder.Write("later.sheet", "track Part\n");  // made
    std::filesystem::remove(shader);               // removed
    EXPECT_EQ(watch.Changed(), (Files{shader, later}));
    EXPECT_EQ(watch.Changed(), Files{});
}
