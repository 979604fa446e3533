// The saved-progress store: a persistent map from keys to ints, floats and strings.
// Reads are served from memory; each backend decides how a write reaches its medium.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sledrun {

// One stored value; the alternative held is the key's type.
using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;
// What one commit changes: a key's new value, or nullopt where the key is deleted.
using PrefChanges = std::map<std::string, std::optional<PrefValue>, std::less<>>;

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
  // Outside a transaction every set and delete is committed on its own before it returns.
  void SetInt(std::string_view key, int value) { Store(key, value); }
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetFloat(std::string_view key, float value) { Store(key, value); }
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // Sets every key of values in one transaction.
  void SetAll(const PrefMap& values);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // Every key, sorted by key.
  std::vector<PrefEntry> Entries() const;
  // A copy of every value, for a store that must start from this one's contents.
  PrefMap Snapshot() const { return values_; }

  // Does the store's slow housekeeping (folding its journal into the file). It may take tens of
  // milliseconds, so the game calls it only where a long frame cannot be seen: at start-up, behind a
  // full-screen fade and at shutdown.
  virtual void Checkpoint() = 0;

  // True while a PrefTransaction is open on this store.
  bool InTransaction() const { return depth_ > 0; }

 protected:
  explicit Preferences(PrefMap values = {}) : values_(std::move(values)) {}

  const PrefMap& Values() const { return values_; }
  // Writes changes to the medium as one commit, all or none: a store that fails or is killed
  // part-way keeps every old value or every new one. Values() already holds the new ones.
  virtual void Persist(const PrefChanges& changes) = 0;

 private:
  friend class PrefTransaction;
  void Store(std::string_view key, PrefValue value);
  // Records its new value as a change of the transaction (committed at once when none is open).
  void Changed(PrefMap::iterator it);
  void Begin() { ++depth_; }
  void End();

  PrefMap values_;
  PrefChanges pending_;  // changes of the open transaction, not yet persisted
  // The nodes of committed changes, for the next; a copy of the store starts without any.
  struct SpareNodes {
    std::vector<PrefChanges::node_type> nodes;
    SpareNodes() = default;
    SpareNodes(const SpareNodes&) {}
    SpareNodes& operator=(const SpareNodes&) { return *this; }
  } spare_;
  int depth_ = 0;
};

// Every set and delete made on the store while this lives is committed together when it ends, so
// values that only mean something together (a total and its seal, a purchase's coins and lock, the
// first start-up's keys) are never saved half. Reads inside see the new values at once. Transactions
// nest: only the outermost one commits, so helpers that open their own join a caller's.
class PrefTransaction {
 public:
  explicit PrefTransaction(Preferences& prefs) : prefs_(prefs) { prefs_.Begin(); }
  ~PrefTransaction() { prefs_.End(); }
  PrefTransaction(const PrefTransaction&) = delete;
  PrefTransaction& operator=(const PrefTransaction&) = delete;

 private:
  Preferences& prefs_;
};

}  // namespace sledrun
