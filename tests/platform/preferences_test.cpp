// The preferences contract, held by every backend: typed round trips, defaults, deletion, listing.
// The SQLite store is reopened from its file between writing and reading, so each case also shows
// that the value survives a restart.
#include "platform/preferences.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <memory>

#include "app/open_preferences.h"
#include "platform/headless/memory_preferences.h"
#include "platform/sqlite/temp_folder.h"

namespace sledrun {
namespace {

// One row of the parameter table. The fixture passes open a folder path, which a backend without a
// file may ignore, as the memory one does.
struct Backend {
  const char* name;
  std::function<std::unique_ptr<Preferences>(const std::string& folder)> open;
  // True only if a second open on the same folder finds what the first one wrote. Restarted()
  // reopens on the strength of it; set for the memory store, it would swap the written values for
  // an empty store and the read-backs would fail.
  bool persists;
};

const Backend kBackends[] = {
    {"Memory", [](const std::string&) { return std::make_unique<MemoryPreferences>(); }, false},
    {"Sqlite", [](const std::string& folder) { return OpenPreferences(folder); }, true},
};

class PreferencesContract : public ::testing::TestWithParam<Backend> {
 protected:
  // What the game sees at its next start-up.
  Preferences& Restarted() {
    if (GetParam().persists) {
      // The old store is destroyed before the new one is opened. A plain assignment would run open
      // first, so two stores would hold the same file for a moment. References returned by earlier
      // calls dangle after this.
      prefs.reset();
      prefs = GetParam().open(folder.Str());
    }
    return *prefs;
  }

  test::TempFolder folder;
  // Declared after folder because its initialiser needs the path; members are destroyed in
  // reverse, so the store also goes before the folder does.
  std::unique_ptr<Preferences> prefs = GetParam().open(folder.Str());
};

TEST_P(PreferencesContract, IntsRoundTripAcrossTheirRange) {
  const int values[] = {0, 1, -7, INT_MAX, INT_MIN};
  for (int v : values) {
    prefs->SetInt("n", v);
    // The default 42 is not among the values, so a lost write cannot pass for a good read.
    EXPECT_EQ(Restarted().GetInt("n", 42), v);
  }
}

TEST_P(PreferencesContract, FloatsRoundTripExactly) {
  const float values[] = {0.0f, 0.1f, -3.5e-20f, 1e30f, std::numeric_limits<float>::denorm_min()};
  for (float v : values) {
    prefs->SetFloat("f", v);
    // Compared exactly, not within a tolerance: a denormal flushed to zero or a digit lost on the
    // way fails.
    EXPECT_EQ(Restarted().GetFloat("f", 42.0f), v);
  }
}

TEST_P(PreferencesContract, StringsRoundTripByteForByte) {
  // The explicit length 3 keeps the byte after the NUL, where a bare literal would stop at "a".
  // The empty string must come back as a stored value, not as the default.
  const std::string values[] = {"", "1011", "Привет, rider", std::string("a\0b", 3),
                                "'); DROP TABLE prefs; --"};
  for (const std::string& v : values) {
    prefs->SetString("s", v);
    EXPECT_EQ(Restarted().GetString("s", "default"), v);
  }
}

TEST_P(PreferencesContract, MissingKeysReadAsTheGivenDefault) {
  EXPECT_EQ(prefs->GetInt("absent"), 0);
  EXPECT_EQ(prefs->GetInt("absent", -1), -1);
  EXPECT_EQ(prefs->GetFloat("absent"), 0.0f);
  EXPECT_EQ(prefs->GetFloat("absent", 1.0f), 1.0f);
  EXPECT_EQ(prefs->GetString("absent"), "");
  EXPECT_EQ(prefs->GetString("absent", "x"), "x");
  // Checked last, so it also shows that reading with a default does not store that default.
  EXPECT_FALSE(prefs->HasKey("absent"));
}

// No conversion takes place: the string "7" is not parsed to an int, and the int 5 is not widened
// to a float.
TEST_P(PreferencesContract, AValueOfAnotherTypeReadsAsTheDefault) {
  prefs->SetInt("int", 5);
  prefs->SetFloat("float", 2.5f);
  prefs->SetString("string", "7");
  Preferences& p = Restarted();
  EXPECT_EQ(p.GetInt("float", -1), -1);
  EXPECT_EQ(p.GetInt("string", -1), -1);
  EXPECT_EQ(p.GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(p.GetFloat("string", -1.0f), -1.0f);
  EXPECT_EQ(p.GetString("int", "d"), "d");
  EXPECT_EQ(p.GetString("float", "d"), "d");
}

TEST_P(PreferencesContract, SettingAnotherTypeReplacesTheType) {
  prefs->SetString("k", "text");
  prefs->SetInt("k", 3);
  Preferences& p = Restarted();
  EXPECT_EQ(p.GetInt("k"), 3);
  EXPECT_EQ(p.GetString("k", "gone"), "gone");
}

TEST_P(PreferencesContract, DeletedKeysAreGoneAndOthersStay) {
  prefs->SetInt("keep", 1);
  prefs->SetInt("drop", 2);
  prefs->DeleteKey("drop");
  // Deleting a key that does not exist must pass quietly and leave the others alone.
  prefs->DeleteKey("never-set");
  Preferences& p = Restarted();
  EXPECT_TRUE(p.HasKey("keep"));
  EXPECT_FALSE(p.HasKey("drop"));
  EXPECT_EQ(p.GetInt("drop", -1), -1);
}

TEST_P(PreferencesContract, EntriesListEveryKeySortedWithTypeAndText) {
  prefs->SetString("c", "hello");
  prefs->SetFloat("a", 0.1f);
  prefs->SetInt("b", -12);
  prefs->SetInt("B", 3);  // byte order: upper case sorts first
  std::vector<PrefEntry> entries = Restarted().Entries();
  // Fatal on a mismatch, because the loop below indexes expected by the size of entries and a
  // fifth entry would read past the array.
  ASSERT_EQ(entries.size(), 4u);
  const PrefEntry expected[] = {
      {"B", "int", "3"}, {"a", "float", "0.1"}, {"b", "int", "-12"}, {"c", "string", "hello"}};
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].key, expected[i].key) << i;
    EXPECT_EQ(entries[i].type, expected[i].type) << i;
    EXPECT_EQ(entries[i].value, expected[i].value) << i;
  }
}

TEST_P(PreferencesContract, CheckpointKeepsEverything) {
  prefs->SetInt("a", 1);
  prefs->Checkpoint();
  // Written after a checkpoint, to show that the store still takes changes and that the next
  // checkpoint loses nothing earlier.
  prefs->SetString("b", "two");
  prefs->Checkpoint();
  Preferences& p = Restarted();
  EXPECT_EQ(p.GetInt("a"), 1);
  EXPECT_EQ(p.GetString("b"), "two");
}

TEST_P(PreferencesContract, ATransactionSavesItsSetsAndDeletesTogetherAndReadsThemAtOnce) {
  prefs->SetString("CoinsArray", "101");
  {
    // The transaction ends when this object leaves the block. Restarted() has to wait until then,
    // as it may destroy the store the transaction refers to.
    PrefTransaction finish(*prefs);
    prefs->SetInt("CurrentLevel", 4);
    prefs->DeleteKey("CoinsArray");
    EXPECT_EQ(prefs->GetInt("CurrentLevel"), 4) << "reads inside see the new value";
    EXPECT_FALSE(prefs->HasKey("CoinsArray"));
    EXPECT_TRUE(prefs->InTransaction());
  }
  EXPECT_FALSE(prefs->InTransaction());
  Preferences& p = Restarted();
  EXPECT_EQ(p.GetInt("CurrentLevel"), 4);
  EXPECT_FALSE(p.HasKey("CoinsArray"));
}

TEST_P(PreferencesContract, ANestedTransactionCommitsWithTheOutermost) {
  {
    PrefTransaction purchase(*prefs);
    { PrefTransaction coins(*prefs); prefs->SetInt("PlayerCoins", 500); }
    EXPECT_TRUE(prefs->InTransaction()) << "the inner end commits nothing yet";
    prefs->SetInt("CharacterLocked_1", 0);
    prefs->SetInt("PlayerCoins", 400);  // the last value of a key in the transaction wins
  }
  Preferences& p = Restarted();
  EXPECT_EQ(p.GetInt("PlayerCoins"), 400);
  // The stored value is 0, which still counts as a present key.
  EXPECT_TRUE(p.HasKey("CharacterLocked_1"));
}

// Runs each case once per backend. The name becomes part of the test's name, so it must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Backends, PreferencesContract, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sledrun
