// The synthesized clips: every one audible and unclipped, starting and ending without a click, the
// loops seamless, the same on every run, and each family with the pitch and brightness of what it
// stands for.
#include "content/sound_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/backlog.h"
#include "util/md5.h"

namespace sledrun {
namespace {

using Clip = std::shared_ptr<AudioClip>;

// The clip's 16-bit samples back in -1..1.
std::vector<float> Floats(const Clip& clip) {
  std::vector<float> x;
  for (int16_t s : clip->samples()) x.push_back(static_cast<float>(s) / 32767.0f);
  return x;
}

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
  const std::vector<double> p = PowerSpectrum(Floats(clip), bin);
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
    const std::vector<float> x = Floats(c);
    for (float v : x) {
      peak = std::max(peak, std::fabs(v));
      sum += static_cast<double>(v) * v;
    }
    const double rms = std::sqrt(sum / static_cast<double>(c->samples().size()));
    EXPECT_LE(peak, 0.95f) << c->name() << " clips";
    EXPECT_GE(peak, 0.5f) << c->name() << " is too quiet for its volume settings";
    EXPECT_GT(rms, 0.02) << c->name() << " is nearly silent";
    if (!IsLoop(c)) {
      // A one-shot that starts or stops on a large sample clicks.
      EXPECT_LT(std::fabs(x.front()), 0.02f) << c->name() << " starts with a click";
      EXPECT_LT(std::fabs(x.back()), 0.02f) << c->name() << " ends with a click";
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
    const std::vector<float> x = Floats(c);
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

// The digests of every clip's synthesis (its samples in -1..1, as floats) as the game first shipped
// them. Making the clips faster, later or on other threads must never change a sample; a clip meant to
// sound different updates its line.
const std::map<std::string, std::string>& ShippedDigests() {
  static const std::map<std::string, std::string> digests{
      {"crash", "02f020bb5448c375f087d8ca475036e4"},
      {"impact_paper", "cd5d953fed6b4d68cb4654c0358101a2"},
      {"impact_hollow", "1836c5afb7b69eafd3d9daa5f3982776"},
      {"coin", "aa002b5a9d1d79b5ed7d1252728400da"},
      {"bonus", "2dd5137e8b751b2ec5cfa0d61fc4888c"},
      {"unlock_player", "82af4ec324b40a3bbe6650aea6467180"},
      {"rewarded_coins", "d7cf4cf9930640051770ee8b56d01671"},
      {"scrape", "2ff9ceab5df9778d7b2e288adbec1efb"},
      {"finish", "47cb21138a66038c1d5000012e5ce2d3"},
      {"engine", "373fa30257deae28c084890a9e24faf0"},
      {"low_fuel", "75f6f6ee6ad6dca1a5de8d423b930151"},
      {"wind", "3292983f67f82e50b20fef34b0fdadd5"},
      {"sled_impact_1", "7cb5f6e7961fbb59691ae740d07139d2"},
      {"sled_impact_2", "2cb1f1e55f19c0593161ca074bc47f36"},
      {"sled_impact_3", "0e500104212a79ba82800855b5c59a37"},
      {"sled_impact_4", "45b37d0fe37ac54f45e42f48926d5c0d"},
      {"bird_pain_1", "a1814b96697418079d80dae6d591da02"},
      {"bird_pain_2", "6dc9faeedbc9ed2132be82809f1db80a"},
      {"bird_pain_3", "0c5f15780b7c6db4613a9a1708d1b477"},
      {"bird_flap_1", "91c3884086f54fcbec3eade6bf6a3c68"},
      {"bird_flap_2", "8c6b0e2f7ee2814ac1df1398f6bfe64c"},
      {"bird_flap_3", "62b324183a37e306a35e95a6ea9c26f3"},
      {"bird_flap_4", "6b562088bf7329110aa4fde47c283438"},
      {"footstep_1", "7189eb54603464643dd24e907fc964e4"},
      {"footstep_2", "c99860a5b323f06ebcf2ba89ecb28c3d"},
      {"footstep_3", "53a5d90830940304102962ae04e484a9"},
      {"footstep_4", "b0e562c0ab94722f615ed89d78e3d57e"},
      {"birds_1", "2ce0579fcfd58257526dff63106382d3"},
      {"birds_2", "ed98f9a0a9a93f7537c8895e456bcf18"},
      {"birds_3", "36d35b81cf525046cf366193d4538c3a"},
      {"birds_4", "aa7e4de48d2e45d3b4a9d96a1ecaf0f9"},
      {"crow_1", "02d58a1e5de937991bc8cacdc02bc440"},
      {"crow_2", "a88c3145394035ea3b2f50ba2dc8b1de"},
      {"crow_3", "f661ba69602b44d18d0a09bc7bced189"},
      {"woodpecker_1", "49a5b602d36dd32f6c1c93e078892eba"},
      {"woodpecker_2", "7a9c5666d2939b399f744ab23cd60541"},
      {"woodpecker_3", "ebe80c8424fae3597628385078f82861"},
      {"nightjar_1", "1fe80c06ce6f00c9319644d1f6e5cafa"},
      {"nightjar_2", "17bcb295b89f60956cdb5a10749772cf"},
      {"owl_1", "50949a0a142395a4cc6932aa777e261a"},
      {"owl_2", "f1513ff24254ca2210b873813739ec1d"},
      {"owl_3", "8ef4e3f0f8c20efb085b915de74d1f63"},
      {"wolf_1", "5c57774b672ce52ed29c1e54a6fe3ef9"},
      {"wolf_2", "f2127bd3a779d0b36a0ae8d1319627ad"},
      {"wolf_3", "8e9a2c2bac9843b67ee928d6b55f7a47"},
      {"thunder_1", "bc22c2b014bc235b2d72059f3ea9fcf7"},
      {"thunder_2", "10f8f8464021b456d979e50bd922ab6a"},
      {"thunder_3", "1848efb0b1a15a81aeee55cd760c3b32"},
      {"wood_crackling_1", "581f2154d30e2a3ef24c87f58512a552"},
      {"wood_crackling_2", "8c7adfc73b42e22332cfebac46242fbb"},
      {"wood_crackling_3", "601ddb2e99e6a2f646085be22ba2fa47"}
  };
  return digests;
}

std::string DigestOf(const std::vector<float>& s) {
  return Sys::MD5(std::string_view(reinterpret_cast<const char*>(s.data()), s.size() * sizeof(float)));
}

// 16-bit PCM: full scale is 32767, each sample rounded to the nearest step.
std::vector<int16_t> In16Bits(const std::vector<float>& s) {
  std::vector<int16_t> out;
  for (float v : s) out.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
  return out;
}

TEST(SoundLibraryTest, EveryClipIsSampleForSampleTheShippedOne) {
  // Each synthesis still gives the shipped samples, and a clip keeps exactly those, in 16 bits.
  std::map<std::string, std::vector<int16_t>> kept;
  for (const ClipRecipe& recipe : ClipRecipes()) {
    const std::vector<float> made = recipe.make();
    const auto shipped = ShippedDigests().find(recipe.name);
    ASSERT_NE(shipped, ShippedDigests().end()) << recipe.name;
    EXPECT_EQ(DigestOf(made), shipped->second) << recipe.name;
    kept[recipe.name] = In16Bits(made);
  }
  ASSERT_EQ(kept.size(), ShippedDigests().size());
  // The game's own clips, made by the background workers and this thread racing for each, and a
  // library made at once on several threads.
  StartBacklog();
  const SoundLibrary eager = SynthesizeSoundLibrary(2);
  for (const SoundLibrary::Clips& clips : {Sounds().All(), eager.All()}) {
    ASSERT_EQ(clips.size(), kept.size());
    for (const Clip& clip : clips) {
      ASSERT_EQ(kept.count(clip->name()), 1u) << clip->name();
      EXPECT_TRUE(clip->samples() == kept[clip->name()]) << clip->name();
    }
  }
}

}  // namespace
}  // namespace sledrun
