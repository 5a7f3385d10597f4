// Reading level files: which files are read, which lines count, what each record creates.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "Clock.h"
#include "Door.h"
#include "DoriZor.h"
#include "FloorTile.h"
#include "Fridge.h"
#include "Light.h"
#include "LightBulb.h"
#include "LevelTestSupport.h"
#include "TextureManager.h"
#include "Wall.h"

namespace {

const char* const TILE = "0 0 0 0 0 1 1 0 1 1 0 0\n";
const char* const PLAYER = "1 1.1 2 1 1.1 1 0 1 0\n";

TEST(SkippedLine, FollowsTheCommentBlankAndSpaceRules) {
    struct Case {
        const char* line;
        bool skipped;
    } cases[] = {
        {nullptr, true},          {"\n", true},          {"", true},
        {" floor:0:1\n", true},   {"//\n", true},        {"//x", true},
        {"// comment\n", true},   {"//", false},         {"/x\n", false},
        {"floor:0:1\n", false},   {"1 2 3\n", false},    {"\tfloor:0:1\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLevel::isSkippedLine(c.line), c.skipped) << (c.line ? c.line : "(none)");
}

using LevelLoaderTest = LevelFolderTest;

TEST_F(LevelLoaderTest, ReadsOnlyTheUnbrokenRunOfFilesFromOne) {
    writeLevel(1, std::string("player:0:1\n") + PLAYER + "box:0:1\n1 0 1\n");
    writeLevel(2, "box:0:1\n2 0 2\n");
    writeLevel(4, "box:0:1\n4 0 4\n");
    level->newGame();
    EXPECT_EQ(level->levelCount, 2);
    const auto crates = ofKind(KIND_BOX);
    ASSERT_EQ(crates.size(), 2u);
    EXPECT_EQ(crates[0]->stage, 1);
    EXPECT_EQ(crates[1]->stage, 2);
    EXPECT_FLOAT_EQ(crates[1]->pts[0][0], 2.0f);
}

TEST_F(LevelLoaderTest, WithoutLevelOneNothingIsLoadedAndTheCountStays) {
    writeLevel(2, "box:0:1\n2 0 2\n");
    level->levelCount = 7;
    level->loadLevels();
    EXPECT_EQ(level->levelCount, 7);
    EXPECT_TRUE(level->objects.empty());
}

TEST_F(LevelLoaderTest, CommentsBlankAndSpaceLedLinesDoNotCount) {
    writeLevel(1, std::string("// a level\n") + " box:0:1\n" + "\nfloor:0:3\n//x\n" + TILE +
                      "\n" + "//\n" + TILE + " 9 9 9\n" + TILE + "player:0:1\n" + PLAYER);
    level->newGame();
    EXPECT_EQ(ofKind(KIND_FLOOR).size(), 3u);
    EXPECT_TRUE(ofKind(KIND_BOX).empty());
    EXPECT_EQ(level->objects.size(), 3u);
}

TEST_F(LevelLoaderTest, TextureZeroMeansNoTextureAndOpensNothing) {
    writeLevel(1, std::string("floor:0:1\n") + TILE + "player:0:1\n" + PLAYER);
    level->newGame();
    ASSERT_EQ(level->objects.size(), 1u);
    EXPECT_EQ(level->objects[0]->texture, -1);
    for (const char* name : level->textureNames) EXPECT_NE(std::string(name).rfind("textures\\", 0), 0u) << name;
}

TEST_F(LevelLoaderTest, NamedTextureIsLoadedFromTheTextureFolder) {
    writeTarga(*dir, "textures/tiles.tga", 2, 2, 10, 20, 30);
    writeLevel(1, std::string("floor:tiles.tga:1\n") + TILE + "wall:tiles.tga:1\n" +
                      "0 0 5 4 0 5 4 2 5 0 2 5\n" + "player:0:1\n" + PLAYER);
    level->newGame();
    ASSERT_EQ(level->objects.size(), 2u);
    const int index = textureIndexOf("textures\\tiles.tga");
    ASSERT_GE(index, 0);
    EXPECT_EQ(level->objects[0]->texture, index);
    EXPECT_EQ(level->objects[1]->texture, index);
    EXPECT_EQ(level->objects[0]->stage, -1);  // floor tiles belong to no level
    EXPECT_EQ(level->objects[1]->stage, 1);
}

TEST_F(LevelLoaderTest, EachRecordKindCreatesItsObjectWithItsNumbers) {
    writeLevel(1, "box:0:1\n1 2 3 and more\n"
                  "fridge:0:1\n4 0 5 90\n"
                  "door:0:1\n6 0 7 270 -90\n"
                  "static_objects:0:1\n8 0 9\n"
                  "light:0:1\n1.5 2.5 3.5 40\n"
                  "player:0:1\n1 1.1 2 1 1.1 1 0 1 0\n");
    level->newGame();
    ASSERT_EQ(level->objects.size(), 5u);
    const CObject* crate = level->objects[0];
    EXPECT_EQ(crate->kind, KIND_BOX);
    EXPECT_FLOAT_EQ(crate->pts[0][0], 1.0f);
    EXPECT_FLOAT_EQ(crate->pts[1][0], 2.0f);
    EXPECT_FLOAT_EQ(crate->pts[2][0], 3.0f);
    EXPECT_FLOAT_EQ(crate->pos[0], 1.5f);
    const auto* fridge = dynamic_cast<const CFridge*>(level->objects[1]);
    ASSERT_NE(fridge, nullptr);
    EXPECT_FLOAT_EQ(fridge->angle, 90.0f);
    EXPECT_FLOAT_EQ(fridge->pts[2][0], 5.0f);
    const auto* door = dynamic_cast<const CDoor*>(level->objects[2]);
    ASSERT_NE(door, nullptr);
    EXPECT_FLOAT_EQ(door->orientation, 270.0f);
    EXPECT_FLOAT_EQ(door->openAngle, -90.0f);
    EXPECT_EQ(level->objects[3]->kind, KIND_STATIC);
    EXPECT_FLOAT_EQ(level->objects[3]->pts[2][0], 9.0f);
    const auto* bulb = dynamic_cast<const CLightBulb*>(level->objects[4]);
    ASSERT_NE(bulb, nullptr);
    EXPECT_EQ(bulb->stage, 1);
    EXPECT_FLOAT_EQ(bulb->center.y, 2.5f);
    ASSERT_EQ(level->lights.size(), 1u);
    EXPECT_FLOAT_EQ(level->lights[0]->position->z, 3.5f);
    EXPECT_FLOAT_EQ(level->lights[0]->strength, 40.0f);
    const float start[9] = {1, 1.1f, 2, 1, 1.1f, 1, 0, 1, 0};
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(level->playerStart[i], start[i]);
}

TEST_F(LevelLoaderTest, PlayerSectionReadsOneRecordWhateverItsCount) {
    writeLevel(1, std::string("player:0:5\n") + PLAYER + "box:0:1\n1 0 1\n");
    writeLevel(2, "player:0:1\n7 1.1 7 7 1.1 6 0 1 0\n");
    level->newGame();
    EXPECT_EQ(ofKind(KIND_BOX).size(), 1u);
    EXPECT_FLOAT_EQ(level->playerStart[0], 7.0f);  // the last level file with a start wins
}

TEST_F(LevelLoaderTest, LightMapNumberCountsEveryObjectBeforeTheTile) {
    writeTarga(*dir, "lightmaps/1.tga", 2, 2, 128, 128, 128);
    // Tile first: it takes index 0, whose light map does not exist.
    writeLevel(1, std::string("floor:0:1\n") + TILE + "player:0:1\n" + PLAYER);
    level->newGame();
    ASSERT_EQ(level->objects.size(), 1u);
    EXPECT_EQ(static_cast<CFloorTile*>(level->objects[0])->lightmapTexture, -1);

    // A crate read before it, in a lower level file, shifts the tile to index 1.
    writeLevel(1, "box:0:1\n1 0 1\n");
    writeLevel(2, std::string("floor:0:1\n") + TILE + "player:0:1\n" + PLAYER);
    level->newGame();
    ASSERT_EQ(level->objects.size(), 2u);
    const int lightmap = static_cast<CFloorTile*>(level->objects[1])->lightmapTexture;
    EXPECT_EQ(lightmap, textureIndexOf("lightmaps\\1.tga"));
    EXPECT_GE(lightmap, 0);
}

// A new game takes the light maps' names only; their pictures are read when a draw first
// wants them. A damaged file is therefore reported then, not while the levels load.
TEST_F(LevelLoaderTest, NewGameLeavesTheLightMapPicturesUnread) {
    dir->write("lightmaps/0.tga", "not a picture");
    writeTarga(*dir, "lightmaps/1.tga", 2, 2, 128, 128, 128);
    writeLevel(1, std::string("floor:0:2\n") + TILE + TILE + "player:0:1\n" + PLAYER);
    testing::internal::CaptureStderr();
    level->newGame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(level->objects.size(), 2u);
    CTextureManager& textures = *level->textureManager;
    const int damaged = static_cast<CFloorTile*>(level->objects[0])->lightmapTexture;
    const int good = static_cast<CFloorTile*>(level->objects[1])->lightmapTexture;
    ASSERT_GE(damaged, 0);
    ASSERT_GE(good, 0);
    EXPECT_TRUE(textures.entry(damaged).waiting);
    EXPECT_TRUE(textures.entry(good).waiting);
    EXPECT_NE(textures.ready(good).glName, 0u);
    testing::internal::CaptureStderr();
    EXPECT_EQ(textures.ready(damaged).glName, 0u);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("lightmaps\\0.tga"), std::string::npos);

    // The next game keeps both indexes, the picture read and the failure.
    level->newGame();
    EXPECT_EQ(static_cast<CFloorTile*>(level->objects[1])->lightmapTexture, good);
    EXPECT_NE(textures.entry(good).glName, 0u);
    EXPECT_FALSE(textures.entry(damaged).waiting);
}

TEST_F(LevelLoaderTest, SharedModelsAreBuiltAfterTheFirstSectionOfTheirKind) {
    // Two box sections in level 1 and one in level 2, and two sections of every other kind.
    writeLevel(1, "box:a.tga:1\n1 0 1\nbox:b.tga:1\n2 0 2\nfridge:0:1\n3 0 3 0\nlight:0:1\n0 2 0 10\n");
    writeLevel(2, "box:c.tga:1\n3 0 3\nlight:0:1\n0 2 0 10\ndoor:0:1\n0 0 0 0 90\nfridge:0:1\n5 0 5 0\n"
                  "door:0:1\n4 0 0 0 90\n" +
                      std::string("player:0:1\n") + PLAYER);
    for (int game = 1; game <= 2; ++game) {
        SCOPED_TRACE(game == 1 ? "first new game" : "second new game");
        level->newGame();
        // The crate's textures are asked for right after the first box section.
        const int a = textureIndexOf("textures\\a.tga"), b = textureIndexOf("textures\\b.tga");
        const int becks = textureIndexOf("textures/becks.bmp");
        EXPECT_EQ(becks, a + 1);
        EXPECT_EQ(textureIndexOf("textures/stobble.bmp"), a + 2);
        EXPECT_EQ(textureIndexOf("textures/label.bmp"), a + 3);
        EXPECT_GT(b, becks);
        EXPECT_GT(textureIndexOf("textures/inner_frigo.bmp"), b);
        // Each model once per load, however many sections of its kind follow; a new game
        // builds each once again.
        for (int kind : {KIND_BOX, KIND_FRIDGE, KIND_DOOR, KIND_BULB}) {
            EXPECT_TRUE(glIsList(kind)) << kind;
            EXPECT_EQ(level->sharedModelBuilds[kind], 1) << "model " << kind;
        }
        EXPECT_EQ(ofKind(KIND_BOX).size(), 3u);
        EXPECT_EQ(ofKind(KIND_FRIDGE).size(), 2u);
        EXPECT_EQ(ofKind(KIND_DOOR).size(), 2u);
    }
}

TEST_F(LevelLoaderTest, NewGameEmptiesTheWorldAndResetsTheCounters) {
    writeLevel(1, std::string("box:0:1\n1 0 1\nlight:0:1\n0 2 0 10\nplayer:0:1\n") + PLAYER);
    level->newGame();
    level->currentLevel = 3;
    level->moveCount = 12;
    level->newGame();
    EXPECT_EQ(level->objects.size(), 2u);
    EXPECT_EQ(level->lights.size(), 1u);
    EXPECT_EQ(level->currentLevel, 1);
    EXPECT_EQ(level->moveCount, 0);
    EXPECT_LE(std::labs(static_cast<long>(gameTimeNow() - level->levelStartTime)), 1L);
}

TEST_F(LevelLoaderTest, LevelFilesWrittenOnWindowsReadTheSame) {
    writeLevel(1, "// crlf\r\n\r\nbox:0:2\r\n1 0 1\r\n\r\n2 0 2\r\nplayer:0:1\r\n1 1.1 2 1 1.1 1 0 1 0\r\n");
    testing::internal::CaptureStderr();
    level->newGame();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ofKind(KIND_BOX).size(), 2u);
    EXPECT_EQ(errors.find("level01"), std::string::npos) << errors;
}

// A keyword outside the table ends the world there: the file and line on stderr as the
// reader meets it, then "UUPS->" and the keyword on stdout as ever. Reading the world says so and never ends the program;
// the first world of a game (newGame) cannot go on and ends it with a failure status. A
// count that is no number does not hide the keyword.
TEST_F(LevelLoaderTest, UnknownKeywordEndsTheWorldAndOnlyTheFirstWorldEndsTheGame) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* header : {"doors:0:1", "doors:0:x", "doors:0:"}) {
        SCOPED_TRACE(header);
        writeLevel(1, std::string("box:0:1\n1 0 1\n") + header + "\n0 0 0 0 90\n");
        writeLevel(2, "box:0:1\n2 0 2\n");
        std::string problem;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(level->loadLevels(&problem));
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_NE(messages.find("level01.s3d:3: unknown section keyword \"doors\""), std::string::npos) << messages;
        EXPECT_NE(problem.find("unknown section keyword \"doors\""), std::string::npos) << problem;
        EXPECT_EQ(ofKind(KIND_BOX).size(), 1u) << "nothing after the keyword is read";

        int count = -1;
        std::string reason;
        EXPECT_FALSE(CLevel::levelFilesReadable(&count, &reason));
        EXPECT_EQ(reason, problem);
        EXPECT_EXIT(
            {
                fflush(stdout);
                dup2(2, 1);  // the message goes to stdout; let the death test see it after stderr's
                level->newGame();
            },
            testing::ExitedWithCode(1), "level01.s3d:3: unknown section keyword \"doors\".*\nUUPS->doors\n");
        for (CObject* o : level->objects) delete o;
        level->objects.clear();
    }
}

// Counts are read as the format reads them: digits up to the first other character, none at
// all read as 0; the section then behaves as for any other count, and the line after it is
// not lost.
TEST_F(LevelLoaderTest, CountsAreReadAsTheFormatReadsThem) {
    struct Case {
        const char* name;
        const char* text;
        int crates;
        bool playerRead;
    } cases[] = {
        {"empty count of a player section", "player:0:\n7 1.1 7 7 1.1 6 0 1 0\nbox:0:1\n1 0 1\n", 1, true},
        {"word for a player count", "player:0:x\n7 1.1 7 7 1.1 6 0 1 0\n", 0, true},
        {"empty count reads no record", "box:0:\nbox:0:1\n1 0 1\n", 1, false},
        {"word for a count reads no record", "box:0:x\nbox:0:1\n1 0 1\n", 1, false},
        {"digits up to a word", "box:0:2x\n1 0 1\n2 0 2\n", 2, false},
        {"blanks before the digits", "box:0:  2\n1 0 1\n2 0 2\n", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeLevel(1, std::string("player:0:1\n") + PLAYER + c.text);
        testing::internal::CaptureStderr();
        level->newGame();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(static_cast<int>(ofKind(KIND_BOX).size()), c.crates);
        EXPECT_FLOAT_EQ(level->playerStart[0], c.playerRead ? 7.0f : 1.0f);
    }
}

// Malformed files: one message naming file and line, the record or header dropped, the
// rest of the file read.
TEST_F(LevelLoaderTest, MalformedFilesAreReportedAndReadOn) {
    struct Case {
        const char* name;
        const char* text;
        int crates, fridges;
        const char* message;  // expected on stderr
    } cases[] = {
        {"header with two fields", "box:0\nbox:0:1\n1 2 3\n", 1, 0, "level01.s3d:3: header \"box:0\""},
        {"header with one field", "box\n1 2 3\nbox:0:1\n4 5 6\n", 1, 0, "level01.s3d:3: header"},
        {"count that is not a number", "box:0:x\nbox:0:1\n1 2 3\n", 1, 0, "level01.s3d:3: header \"box:0:x\" has no record count, read as 0"},
        {"record with too few numbers", "box:0:2\n1 2\n4 5 6\n", 1, 0, "level01.s3d:4: \"box\" record has 2 of 3"},
        {"record with a word for a number", "fridge:0:1\n1 x 3 0\nbox:0:1\n1 2 3\n", 1, 0, "level01.s3d:4: \"fridge\" record has 1 of 4"},
        {"file ends inside a section", "box:0:3\n1 2 3\n", 1, 0, "level01.s3d:3: the file ends after 1 of 3 \"box\" records announced here"},
        {"next header inside a section", "box:0:3\n1 2 3\nfridge:0:1\n5 0 5 90\n", 1, 1, "level01.s3d:5: \"box\" section ends after 1 of 3"},
        {"player record too short", "player:0:1\n1 2 3\nbox:0:1\n1 2 3\n", 1, 0, "level01.s3d:4: \"player\" record has 3 of 9"},
        {"floor quad without area", "floor:0:1\n0 0 0 0 0 0 0 0 0 0 0 0\nbox:0:1\n1 2 3\n", 1, 0, "level01.s3d:4: \"floor\" record has no area"},
        {"comment longer than a read", "// xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\nbox:0:1\n1 2 3\n", 1, 0, "level01.s3d:3: line longer than 97 characters"},
        {"number that is not finite", "box:0:2\n1 nan 3\n1 2 3\n", 1, 0, "level01.s3d:4: \"box\" record has 1 of 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start comes first so that a case can end the file.
        writeLevel(1, std::string("player:0:1\n") + PLAYER + c.text);
        testing::internal::CaptureStderr();
        level->newGame();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_EQ(static_cast<int>(ofKind(KIND_BOX).size()), c.crates);
        EXPECT_EQ(static_cast<int>(ofKind(KIND_FRIDGE).size()), c.fridges);
        EXPECT_EQ(ofKind(KIND_FLOOR).size(), 0u);
        for (int i = 0; i < 9; ++i) EXPECT_TRUE(std::isfinite(level->playerStart[i]));
    }
}

TEST_F(LevelLoaderTest, LevelsWithoutAPlayerRecordStartAtTheOrigin) {
    writeLevel(1, "box:0:1\n1 0 1\n");
    testing::internal::CaptureStderr();
    level->newGame();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("no \"player\" record"), std::string::npos);
    const float start[9] = {0, 1.1f, 0, 0, 1.1f, -1, 0, 1, 0};
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(level->playerStart[i], start[i]);
}

}  // namespace
