// Clips whose samples are made when first needed: made once whoever asks and however many ask at the
// same time, with their identity fixed when they are created; and the CPU count that sizes the workers.
#include "platform/engine/audio_clip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <sched.h>

#include "platform/cpus.h"

namespace sledrun {
namespace {

TEST(AudioClipTest, ADeferredClipIsMadeOnceByItsFirstReader) {
  int made = 0;
  const auto clip = AudioClip::CreateDeferred("later", [&made] {
    ++made;
    return std::vector<float>(44100 / 2, 0.25f);
  });
  const auto next = AudioClip::Create("after", {});
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(clip->made());
  EXPECT_EQ(next->id(), clip->id() + 1) << "the identity is handed out at creation";

  // Each way a backend or the game reads a clip makes it, and only the first one pays.
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->View().samples.size(), 44100u / 2);
  EXPECT_EQ(clip->samples()[0], 8192) << "a quarter of 16-bit full scale";
  clip->Make();
  EXPECT_TRUE(clip->made());
  EXPECT_EQ(made, 1);
}

TEST(AudioClipTest, ThreadsAskingTogetherShareOneMaking) {
  std::atomic<int> made{0};
  const auto clip = AudioClip::CreateDeferred("together", [&made] {
    ++made;
    std::vector<float> s(100000);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(i % 7) / 7;
    return s;
  });
  std::vector<std::thread> readers;
  std::vector<const int16_t*> seen(6, nullptr);
  for (size_t t = 0; t < seen.size(); ++t)
    readers.emplace_back([&clip, &seen, t] { seen[t] = clip->samples().data() + 99999; });
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(made.load(), 1);
  for (const int16_t* last : seen) EXPECT_EQ(*last, ToPcm16(static_cast<float>(99999 % 7) / 7));
}

TEST(CpuCountTest, FollowsTheAffinityNotTheMachine) {
  unsigned underOne = 0, unrestricted = 0;
  // On a thread of its own, so the test's other threads keep their CPUs.
  std::thread([&] {
    unrestricted = UsableCpuCount();
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    underOne = UsableCpuCount();
  }).join();
  EXPECT_EQ(underOne, 1u);
  EXPECT_GE(unrestricted, 1u);
}

}  // namespace
}  // namespace sledrun
