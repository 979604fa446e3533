// Sequence timing on a manual clock: frames, game seconds, real seconds, pauses and stopping.
#include "platform/engine/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace sledrun {
namespace {

constexpr float kFrame = 1.0f / 120.0f;

class Timed : public Component {
 public:
  std::vector<double> marks;  // the time each wait ended
  bool finished = false;
  Sequence GameWait(float s) {
    co_await WaitSeconds(s);
    marks.push_back(time().time);
    finished = true;
  }
  Sequence RealWait(float s) {
    co_await WaitRealSeconds(s);
    marks.push_back(time().realtimeSinceStartup);
    finished = true;
  }
  Sequence Forever() {
    for (;;) co_await WaitFrame();
  }
  Sequence Parent(SequenceHandle child) {
    co_await WaitFor(child);
    finished = true;
  }
  // Holds n numbers of its own across two frames, and notes whether they came back unchanged.
  template <int n>
  Sequence Holds(int id) {
    int held[n];
    for (int i = 0; i < n; ++i) held[i] = id * 1000 + i;
    co_await WaitFrame();
    co_await WaitFrame();
    bool same = true;
    for (int i = 0; i < n; ++i) same = same && held[i] == id * 1000 + i;
    marks.push_back(same ? id : -id);
  }
  Sequence StopsItself() {
    StopAllSequences();
    marks.push_back(1);  // the body goes on until its next wait
    co_await WaitFrame();
    marks.push_back(2);  // never reached
  }
};

class SequenceTest : public ::testing::Test {
 protected:
  Timed* Make() { return scene.CreateObject("t")->AddComponent<Timed>(); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.Frame(kFrame);
  }
  Scene scene;
};

TEST_F(SequenceTest, GameSecondsEndAtTheFirstFrameAtOrPastTheDeadline) {
  Timed* t = Make();
  t->StartSequence(t->GameWait(0.5f));
  Run(59);
  EXPECT_FALSE(t->finished);
  Run(2);
  ASSERT_TRUE(t->finished);
  EXPECT_NEAR(t->marks[0], 0.5, kFrame + 1e-6);
}

TEST_F(SequenceTest, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
  Timed* game = Make();
  Timed* real = Make();
  scene.time().timeScale = 0;
  game->StartSequence(game->GameWait(0.25f));
  real->StartSequence(real->RealWait(0.25f));
  Run(120);
  EXPECT_FALSE(game->finished);
  EXPECT_TRUE(real->finished);
  scene.time().timeScale = 1;
  Run(31);
  EXPECT_TRUE(game->finished);
}

TEST_F(SequenceTest, HalfTimeScaleDoublesARealDurationOfAGameWait) {
  Timed* t = Make();
  scene.time().timeScale = 0.5f;
  t->StartSequence(t->GameWait(1.0f));
  Run(239);
  EXPECT_FALSE(t->finished);
  Run(2);
  EXPECT_TRUE(t->finished);
}

TEST_F(SequenceTest, StoppingOneComponentsSequencesLeavesOthersRunning) {
  Timed* controller = Make();
  Timed* menu = Make();
  SequenceHandle a = controller->StartSequence(controller->Forever());
  SequenceHandle b = controller->StartSequence(controller->Forever());
  SequenceHandle m = menu->StartSequence(menu->Forever());
  Run(2);
  controller->StopAllSequences();
  EXPECT_FALSE(a.Running());
  EXPECT_FALSE(b.Running());
  EXPECT_TRUE(m.Running());
  Run(2);
  EXPECT_TRUE(m.Running());
  m.Stop();
  EXPECT_FALSE(m.Running());
  EXPECT_EQ(scene.sequences().Count(), 0u);
}

// Frames of ended sequences are handed out again: every live sequence must still have one of its own,
// as large as it needs, whatever ended before it of whatever size.
TEST_F(SequenceTest, SequencesStartedWhereEndedOnesWereKeepTheirOwnState) {
  Timed* t = Make();
  std::vector<double> expected;
  int id = 1;
  for (int round = 0; round < 3; ++round) {
    for (int k = 0; k < 4; ++k) {
      t->StartSequence(t->Holds<4>(id++));
      t->StartSequence(t->Holds<40>(id++));
      t->StartSequence(t->Holds<200>(id++));
      t->StartSequence(t->Holds<1000>(id++));
    }
    Run(1);
    // Started while the others wait: they take frames that the first round's ended sequences left.
    if (round > 0)
      for (int k = 0; k < 4; ++k) t->StartSequence(k % 2 ? t->Holds<30>(id++) : t->Holds<150>(id++));
    Run(3);
  }
  for (int i = 1; i < id; ++i) expected.push_back(i);
  std::vector<double> got = t->marks;
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, expected);
}

TEST_F(SequenceTest, DestroyingTheOwnerStopsItsSequences) {
  Timed* t = Make();
  SequenceHandle h = t->StartSequence(t->Forever());
  scene.Destroy(&t->gameObject());
  Run(1);
  EXPECT_FALSE(h.Running());
}

TEST_F(SequenceTest, WaitForEndsWhenTheOtherSequenceEnds) {
  Timed* worker = Make();
  Timed* parent = Make();
  SequenceHandle child = worker->StartSequence(worker->GameWait(0.1f));
  parent->StartSequence(parent->Parent(child));
  Run(5);
  EXPECT_FALSE(parent->finished);
  Run(10);
  EXPECT_TRUE(worker->finished);
  EXPECT_TRUE(parent->finished);
}

TEST_F(SequenceTest, ASequenceThatStopsItselfEndsAtItsNextWait) {
  Timed* t = Make();
  SequenceHandle h = t->StartSequence(t->StopsItself());
  EXPECT_FALSE(h.Running());
  Run(3);
  EXPECT_EQ(t->marks, (std::vector<double>{1}));
}

TEST_F(SequenceTest, HandleOfAFinishedSequenceReadsNotRunning) {
  Timed* t = Make();
  SequenceHandle h = t->StartSequence(t->GameWait(0));
  EXPECT_TRUE(h.Running());  // a zero wait still yields until the sequence phase
  Run(1);
  EXPECT_FALSE(h.Running());
  SequenceHandle empty;
  EXPECT_FALSE(empty.Running());
  empty.Stop();  // harmless
}

}  // namespace
}  // namespace sledrun
