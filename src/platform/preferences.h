// The saved-progress store: a persistent map from keys to ints, floats and strings.
// Reads are served from memory; each backend decides how a write reaches its medium.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sledrun {

// One stored value; the alternative held is the key's type.
using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// A key as the `--print-prefs` tool shows it.
struct PrefEntry {
  std::string key;
  std::string type;   // "int", "float" or "string"
  std::string value;  // decimal for numbers (floats in their shortest exact form), raw for strings
};

// "int", "float" or "string": the names the store and its printout use for the three kinds.
std::string_view PrefTypeName(const PrefValue& value);

class Preferences {
 public:
  virtual ~Preferences() = default;

  // Setting a key replaces its value and its type. A getter returns defaultValue when the key is
  // missing or holds another type, so a hand-edited type never reads as a number it was not.
  void SetInt(std::string_view key, int value) { Store(key, value); }
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetFloat(std::string_view key, float value) { Store(key, value); }
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // Sets every key of values, all or none: a store that fails or is killed part-way keeps all the old
  // values or all the new ones, never a mixture. For values that only mean something together.
  void SetAll(const PrefMap& values) { StoreAll(values); }

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key) { Erase(key); }

  // Every key, sorted by key.
  std::vector<PrefEntry> Entries() const;
  // A copy of every value, for a store that must start from this one's contents.
  PrefMap Snapshot() const { return Values(); }

  // Does the store's slow housekeeping (folding its journal into the file). It may take tens of
  // milliseconds, so the game calls it only where a long frame cannot be seen: at start-up, behind a
  // full-screen fade and at shutdown.
  virtual void Checkpoint() = 0;

 protected:
  virtual const PrefMap& Values() const = 0;
  virtual void Store(std::string_view key, PrefValue value) = 0;
  virtual void Erase(std::string_view key) = 0;
  virtual void StoreAll(const PrefMap& values) = 0;
};

}  // namespace sledrun
