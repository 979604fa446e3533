// In-memory preferences: the map is the whole store.
#include "platform/headless/memory_preferences.h"

namespace sledrun {

void MemoryPreferences::Store(std::string_view key, PrefValue value) {
  values_.insert_or_assign(std::string(key), std::move(value));
}

void MemoryPreferences::Erase(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

// Nothing can stop a memory store between two keys.
void MemoryPreferences::StoreAll(const PrefMap& values) {
  for (const auto& [key, value] : values) values_.insert_or_assign(key, value);
}

}  // namespace sledrun
