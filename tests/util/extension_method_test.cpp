// Random picks from a list: every element is reachable, nothing outside is touched, and each pick is
// one integer draw of the global generator.
#include "util/extension_method.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace sledrun {
namespace {

// Checks ExtensionMethod::GetRandom on vectors and a span with fixed seeds, so the statistical
// bounds give the same outcome on each run. Where the number of draws matters, a second generator
// with the same seed runs in step as a mirror, and a pick that spent more or fewer draws would
// shift the two apart.
TEST(ExtensionMethodTest, GetRandomReachesEveryElementEvenly) {
  Random random(21);
  const std::vector<std::string> clips{"crash1", "crash2", "crash3", "crash4"};
  std::map<std::string, int> seen;
  for (int i = 0; i < 4000; ++i) ++seen[ExtensionMethod::GetRandom(random, clips)];
  ASSERT_EQ(seen.size(), clips.size());
  for (const auto& [name, count] : seen) EXPECT_NEAR(count, 1000, 150) << name;
}

TEST(ExtensionMethodTest, GetRandomReturnsAnElementOfTheList) {
  const std::array<int, 3> items{10, 20, 30};
  Random random(5);
  for (int i = 0; i < 100; ++i) {
    // Binding to a reference keeps the address of what was returned, so the check below tells an
    // element of items from an equal copy.
    const int& pick = ExtensionMethod::GetRandom(random, std::span<const int>(items));
    EXPECT_TRUE(&pick >= items.data() && &pick < items.data() + items.size());
  }
}

TEST(ExtensionMethodTest, SingleElementAlwaysPickedAndOneDrawSpent) {
  const std::vector<int> one{42};
  Random random(17);
  EXPECT_EQ(ExtensionMethod::GetRandom(random, one), 42);
  Random mirror(17);
  mirror.NextUInt();
  EXPECT_EQ(random.NextUInt(), mirror.NextUInt());
}

TEST(ExtensionMethodTest, PickMatchesTheIntegerDraw) {
  const std::vector<int> items{0, 1, 2, 3, 4, 5, 6};
  Random random(64);
  Random mirror(64);
  for (int i = 0; i < 50; ++i) {
    // Each item equals its index, so the pick can be compared directly with the drawn index.
    EXPECT_EQ(ExtensionMethod::GetRandom(random, items), mirror.Range(0, 7));
  }
}

}  // namespace
}  // namespace sledrun
