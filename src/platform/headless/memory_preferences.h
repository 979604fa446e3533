// A preferences store that lives only as long as the process: for tests, tools, and the game's
// fallback when its saved-progress file cannot be written.
#pragma once

#include "platform/preferences.h"

namespace sledrun {

class MemoryPreferences final : public Preferences {
 public:
  MemoryPreferences() = default;
  explicit MemoryPreferences(PrefMap values) : Preferences(std::move(values)) {}

  void Checkpoint() override {}

 protected:
  // The map is the whole store, and nothing can stop it between two keys.
  void Persist(const PrefChanges&) override {}
};

}  // namespace sledrun
