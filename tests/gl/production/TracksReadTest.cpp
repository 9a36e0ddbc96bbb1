#include <algorithm>
#include <string>
#include <vector>

#include "Demo.h"
#include "ProductionFixture.h"
#include "TestClock.h"
#include "TrackReaders.h"

// The track tool warns about a sheet's track that the production's code
// does not read, from its own list of the names the code reads: a frame of
// the demo must ask for exactly those.
TEST_F(ProductionTest, TheTrackToolKnowsEveryTrackTheCodeReads) {
    TestClock outer;
    Demo demo;
    TestClock clock;
    ASSERT_TRUE(demo.Frame());
    std::vector<std::string> requested = clock.RequestedTracks();
    std::vector<std::string> listed = tracksReadByCode;
    std::sort(requested.begin(), requested.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(requested, listed);
}
