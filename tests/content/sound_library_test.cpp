// The synthesized clips: every one audible and unclipped, starting and ending without a click, the
// loops seamless, the same on every run, and each family with the pitch and brightness of what it
// stands for.
#include "content/sound_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <set>
#include <string>
#include <vector>

namespace sledrun {
namespace {

using Clip = std::shared_ptr<AudioClip>;

// Power spectrum of the clip's first 2^k samples (up to 4 s), by a plain radix-2 FFT.
std::vector<double> PowerSpectrum(const std::vector<float>& x, double& binHz) {
  size_t n = 1;
  while (n * 2 <= std::min<size_t>(x.size(), 1 << 17)) n *= 2;
  std::vector<std::complex<double>> a(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n));
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1;
      for (size_t k = 0; k < len / 2; ++k, wk *= w) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
  binHz = 44100.0 / static_cast<double>(n);
  std::vector<double> p(n / 2);
  for (size_t i = 0; i < p.size(); ++i) p[i] = std::norm(a[i]);
  return p;
}

struct Character {
  double peakHz;      // the strongest frequency
  double centroidHz;  // the spectrum's centre of mass: how bright it sounds
};

Character CharacterOf(const Clip& clip) {
  double bin = 0;
  const std::vector<double> p = PowerSpectrum(clip->samples(), bin);
  double total = 0, moment = 0;
  size_t peak = 1;
  for (size_t i = 1; i < p.size(); ++i) {
    total += p[i];
    moment += p[i] * static_cast<double>(i) * bin;
    if (p[i] > p[peak]) peak = i;
  }
  return {static_cast<double>(peak) * bin, moment / total};
}

const std::vector<Clip>& Loops() {
  static const std::vector<Clip> loops{Sounds().scrape, Sounds().engine, Sounds().wind};
  return loops;
}
bool IsLoop(const Clip& c) { return std::find(Loops().begin(), Loops().end(), c) != Loops().end(); }

TEST(SoundLibraryTest, EveryClipIsAudibleUnclippedAndNamedOnce) {
  std::set<std::string> names;
  std::set<uint32_t> ids;
  const SoundLibrary::Clips all = Sounds().All();
  for (const Clip& c : all) {
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(names.insert(c->name()).second) << c->name();
    EXPECT_TRUE(ids.insert(c->id()).second) << c->name();
    EXPECT_EQ(c->sampleRate(), 44100);
    EXPECT_GT(c->length(), 0.05f) << c->name();
    EXPECT_LT(c->length(), 9.0f) << c->name();
    double sum = 0;
    float peak = 0;
    for (float v : c->samples()) {
      ASSERT_TRUE(std::isfinite(v)) << c->name();
      peak = std::max(peak, std::fabs(v));
      sum += static_cast<double>(v) * v;
    }
    const double rms = std::sqrt(sum / static_cast<double>(c->samples().size()));
    EXPECT_LE(peak, 0.95f) << c->name() << " clips";
    EXPECT_GE(peak, 0.5f) << c->name() << " is too quiet for its volume settings";
    EXPECT_GT(rms, 0.02) << c->name() << " is nearly silent";
    if (!IsLoop(c)) {
      // A one-shot that starts or stops on a large sample clicks.
      EXPECT_LT(std::fabs(c->samples().front()), 0.02f) << c->name() << " starts with a click";
      EXPECT_LT(std::fabs(c->samples().back()), 0.02f) << c->name() << " ends with a click";
    }
  }
  EXPECT_EQ(all.size(), 51u);
}

TEST(SoundLibraryTest, TheFamiliesHaveSeveralClipsEach) {
  const SoundLibrary& s = Sounds();
  for (const SoundLibrary::Clips* family : {&s.sledImpacts, &s.birdPain, &s.birdFlap, &s.footsteps, &s.birds, &s.crows,
                                            &s.woodpecker, &s.nightjar, &s.owl, &s.wolf, &s.thunder, &s.woodCrackling}) {
    ASSERT_GE(family->size(), 2u);
    EXPECT_NE(family->at(0)->samples(), family->at(1)->samples()) << family->at(0)->name() << " repeats itself";
  }
}

TEST(SoundLibraryTest, LoopsWrapWithoutAClick) {
  for (const Clip& c : Loops()) {
    const std::vector<float>& x = c->samples();
    std::vector<float> steps;
    for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100), steps.end());
    const float p99 = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::fabs(x.front() - x.back()), p99) << c->name() << ": the wrap jumps more than the sound itself does";
    // Nor does the level change at the wrap: 50 ms either side.
    auto rms = [&](size_t from, size_t n) {
      double s = 0;
      for (size_t i = from; i < from + n; ++i) s += static_cast<double>(x[i]) * x[i];
      return std::sqrt(s / static_cast<double>(n));
    };
    const size_t w = 2205;
    const double ratio = rms(x.size() - w, w) / rms(0, w);
    EXPECT_GT(ratio, 0.6) << c->name();
    EXPECT_LT(ratio, 1.0 / 0.6) << c->name();
  }
}

TEST(SoundLibraryTest, EachFamilySitsWhereItsSoundDoes) {
  struct Case {
    const SoundLibrary::Clips* family;
    double peakLo, peakHi;          // Hz
    double centroidLo, centroidHi;  // Hz
  };
  const SoundLibrary& s = Sounds();
  const SoundLibrary::Clips coin{s.coin}, fuel{s.lowFuelWarning}, engine{s.engine}, wind{s.wind}, crash{s.crash},
      scrape{s.scrape}, hollow{s.impactSlighHollow};
  const Case cases[] = {
      {&coin, 950, 1400, 900, 2500},           // B5 and E6
      {&fuel, 1000, 1100, 900, 3000},          // a beep on C6
      {&s.owl, 350, 480, 300, 900},            // a low soft hoot
      {&s.wolf, 280, 750, 300, 1500},          // a howl around an octave above middle C
      {&s.birds, 2500, 7500, 2500, 8000},      // songbirds are high
      {&s.nightjar, 1300, 2000, 1300, 3500},   // a churr around 1.5 kHz
      {&s.crows, 400, 3500, 700, 3500},        // a hoarse caw
      {&s.thunder, 20, 300, 20, 700},          // rumble
      {&wind, 20, 1000, 100, 1500},            // a low blowing
      {&engine, 30, 500, 100, 2000},           // a low drone
      {&s.sledImpacts, 40, 400, 50, 1500},     // a thud
      {&crash, 30, 1500, 100, 3000},           // a heavy slam
      {&hollow, 100, 400, 100, 1500},          // a hollow knock
      {&s.footsteps, 200, 6000, 1000, 8000},   // tiny crunches
      {&scrape, 20, 6000, 1000, 8000},         // a hiss
  };
  for (const Case& c : cases) {
    for (const Clip& clip : *c.family) {
      const Character ch = CharacterOf(clip);
      EXPECT_TRUE(ch.peakHz >= c.peakLo && ch.peakHz <= c.peakHi) << clip->name() << " peaks at " << ch.peakHz;
      EXPECT_TRUE(ch.centroidHz >= c.centroidLo && ch.centroidHz <= c.centroidHi)
          << clip->name() << " centres at " << ch.centroidHz;
    }
  }
}

TEST(SoundLibraryTest, TheSameClipsComeOutOfEveryRun) {
  const SoundLibrary again = SynthesizeSoundLibrary(3);  // another spread over threads
  const SoundLibrary::Clips a = Sounds().All(), b = again.All();
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i]->name(), b[i]->name());
    EXPECT_TRUE(a[i]->samples() == b[i]->samples()) << a[i]->name();
  }
}

}  // namespace
}  // namespace sledrun
