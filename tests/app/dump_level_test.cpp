// --dump-level: the same number always prints the same bytes, and the record says what was built.
#include "app/dump_level.h"

#include <gtest/gtest.h>

#include <string>

#include "level/game_world.h"

namespace sledrun {
namespace {

// The search resumes one character past each hit, so overlapping matches count too.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Both builds run in one process, so anything the first leaves behind that alters the second shows
// up. Levels 6 and 7 must differ, or output that ignored the number would pass.
TEST(DumpLevelTest, SameNumberGivesByteIdenticalOutput) {
  for (int N : {0, 1, 6, 17, 30}) EXPECT_EQ(BuildLevelJson(N), BuildLevelJson(N)) << "level " << N;
  EXPECT_NE(BuildLevelJson(6), BuildLevelJson(7));
}

TEST(DumpLevelTest, RecordsTheFirstLevel) {
  const std::string json = BuildLevelJson(0);
  // With position 0, rfind can match only at the very start, making this a prefix check.
  EXPECT_EQ(json.rfind("{\"levelNum\":0,\"finishPosX\":135,\"roadLength\":200,\"roadLengthFull\":200,\"slope\":-0.1,"
                       "\"waves\":[{\"vertexL\":[0,",
                       0),
            0u)
      << json;
  EXPECT_NE(json.find("\"palette\":[0,1],"), std::string::npos) << json;
  EXPECT_NE(json.find(",\"coins\":[],\"obstacles\":[],\"birds\":[],\"aircraft\":null,\"clouds\":[],"), std::string::npos)
      << "the jump lesson has nothing on its road: " << json;
  EXPECT_NE(json.find("\"launchPad\":[20.05,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"finish\":[135.05,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"wall\":[170.05,"), std::string::npos) << json;
}

TEST(DumpLevelTest, ListsEverySegmentStripAndCliff) {
  const std::string json = BuildLevelJson(17);
  EXPECT_EQ(Count(json, "\"vertexL\""), 10u) << "five segments and five strips";
  const size_t cliffs = json.find("\"cliffs\":[");
  // The cliffs array must come right before launchPad, since its closing bracket is part of this
  // search.
  const size_t pad = json.find("],\"launchPad\"");
  ASSERT_NE(cliffs, std::string::npos);
  ASSERT_NE(pad, std::string::npos);
  // The slice holds the array's own opening bracket plus one per cliff: 1 + 5 * 2 = 11.
  EXPECT_EQ(Count(json.substr(cliffs, pad - cliffs), "["), 1u + 10u) << "a cliff at both ends of each segment";
}

TEST(DumpLevelTest, MatchesTheLevelTheGameBuildsAtStartUp) {
  // Declared outside the block so the text outlives the world, which is destroyed before
  // BuildLevelJson runs.
  std::string fromGame;
  {
    GameWorld world(6);
    fromGame = LevelJson(world.level(), 6);
  }
  EXPECT_EQ(BuildLevelJson(6), fromGame);
}

}  // namespace
}  // namespace sledrun
