// Replay files on the disk: a file larger than any replay is refused from its size alone; a
// missing one is named as missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

#include "ReplayFile.h"
#include "ReplayStore.h"
#include "SizeBound.h"
#include "TempDir.h"

namespace {

TEST(ReplayFileBounds, AHugeSparseFileIsRefusedUnread)
{
    TempDir folder(true);
    folder.makeFolder("replays");
    {
        std::ofstream("replays/level01.rpl") << "coldcrates replay 1\n";
    }
    ASSERT_EQ(truncate("replays/level01.rpl", 1LL << 30), 0);
    SReplay replay;
    std::string reason;
    EXPECT_FALSE(readReplayFile("replays\\level01.rpl", replay, reason));
    EXPECT_NE(reason.find("larger"), std::string::npos) << reason;
}

TEST(ReplayFileBounds, AMissingFileSaysSo)
{
    TempDir folder(true);
    SReplay replay;
    std::string reason;
    EXPECT_FALSE(readReplayFile("replays\\level05.rpl", replay, reason));
    EXPECT_NE(reason.find("cannot open"), std::string::npos) << reason;
    EXPECT_FALSE(replayExists(5));
}

}  // namespace
