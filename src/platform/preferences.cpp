// The typed face of the preferences store, shared by every backend.
#include "platform/preferences.h"

#include <algorithm>

#include "util/number_text.h"

namespace sledrun {
namespace {

template <typename T>
const T* Held(const PrefMap& values, std::string_view key) {
  auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

std::string ValueText(const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) return FloatText(*f);
  return std::get<std::string>(value);
}

}  // namespace

std::string_view PrefTypeName(const PrefValue& value) {
  switch (value.index()) {
    case 0:
      return "int";
    case 1:
      return "float";
    default:
      return "string";
  }
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  const int* held = Held<int>(Values(), key);
  return held ? *held : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  const float* held = Held<float>(Values(), key);
  return held ? *held : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* held = Held<std::string>(Values(), key);
  return held ? *held : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const { return Values().contains(key); }

void Preferences::SetString(std::string_view key, std::string_view value) {
  // A key that holds a string already takes the new one into its room.
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) {
    Store(key, std::string(value));
    return;
  }
  std::get<std::string>(it->second).assign(value);
  Changed(it);
}

void Preferences::Store(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it == values_.end())
    it = values_.emplace(std::string(key), std::move(value)).first;
  else
    it->second = std::move(value);
  Changed(it);
}

void Preferences::Changed(PrefMap::iterator it) {
  PrefTransaction one(*this);
  if (auto p = pending_.find(it->first); p != pending_.end()) {
    p->second = it->second;
    return;
  }
  std::vector<PrefChanges::node_type>& spare = spare_.nodes;
  if (spare.empty()) {
    pending_.emplace(it->first, it->second);
    return;
  }
  // A node of an earlier commit, its key's and value's room kept (the same key's, where it has
  // one, whose value is of the same kind): a save in a frame makes none.
  auto same = std::find_if(spare.begin(), spare.end(), [&](const PrefChanges::node_type& n) { return n.key() == it->first; });
  if (same == spare.end()) same = spare.end() - 1;
  PrefChanges::node_type node = std::move(*same);
  spare.erase(same);
  node.key() = it->first;
  node.mapped() = it->second;
  pending_.insert(std::move(node));
}

void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  PrefTransaction one(*this);
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

void Preferences::SetAll(const PrefMap& values) {
  PrefTransaction all(*this);
  for (const auto& [key, value] : values) Store(key, value);
}

void Preferences::End() {
  if (--depth_ > 0 || pending_.empty()) return;
  // Taken out first: a backend that logs or gives up must not see its own commit again.
  PrefChanges changes;
  changes.swap(pending_);
  Persist(changes);
  while (!changes.empty()) spare_.nodes.push_back(changes.extract(changes.begin()));
}

std::vector<PrefEntry> Preferences::Entries() const {
  std::vector<PrefEntry> entries;
  for (const auto& [key, value] : Values()) {
    entries.push_back({key, std::string(PrefTypeName(value)), ValueText(value)});
  }
  return entries;
}

}  // namespace sledrun
