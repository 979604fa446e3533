// A preferences store that lives only as long as the process: for tests, tools, and the game's
// fallback when its saved-progress file cannot be written.
#pragma once

#include "platform/preferences.h"

namespace sledrun {

class MemoryPreferences final : public Preferences {
 public:
  MemoryPreferences() = default;
  explicit MemoryPreferences(PrefMap values) : values_(std::move(values)) {}

  void Checkpoint() override {}

 protected:
  const PrefMap& Values() const override { return values_; }
  void Store(std::string_view key, PrefValue value) override;
  void Erase(std::string_view key) override;
  void StoreAll(const PrefMap& values) override;

 private:
  PrefMap values_;
};

}  // namespace sledrun
