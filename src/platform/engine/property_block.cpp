// Named parameters in flat lists: set replaces, get falls back to the neutral value.
#include "platform/engine/property_block.h"

#include <algorithm>

#include "platform/engine/texture.h"

namespace sledrun {
namespace {

// Four lists, one for each value type, share two templates: a linear search by name, and a write
// that overwrites a hit or appends a new entry. The setters use the write, the Find methods use
// the search, and the Get methods and HasProperty build on Find. A name is unique within its list
// but not across lists, so one name can hold a colour and a float at once.
template <class List>
auto* FindIn(List& list, std::string_view name) {
  for (auto& e : list)
    if (e.name == name) return &e.value;
  // The cast gives both returns one pointer type, as auto deduction demands. front() is only named
  // inside decltype and never runs, so an empty list is fine.
  return static_cast<decltype(&list.front().value)>(nullptr);
}

template <class List, class T>
void SetIn(List& list, std::string_view name, T value) {
  if (auto* v = FindIn(list, name)) {
    *v = std::move(value);
    return;
  }
  // Appending may move the entries, so pointers from earlier Find calls on this list can dangle;
  // overwriting leaves them valid.
  list.push_back({std::string(name), std::move(value)});
}

}  // namespace

void PropertyBlock::SetColor(std::string_view name, Rgba value) { SetIn(colors_, name, value); }
void PropertyBlock::SetFloat(std::string_view name, float value) { SetIn(floats_, name, value); }
void PropertyBlock::SetVector(std::string_view name, Vec4 value) { SetIn(vectors_, name, value); }
void PropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
  SetIn(textures_, name, std::move(value));
}

const Rgba* PropertyBlock::FindColor(std::string_view name) const { return FindIn(colors_, name); }
const float* PropertyBlock::FindFloat(std::string_view name) const { return FindIn(floats_, name); }
const Vec4* PropertyBlock::FindVector(std::string_view name) const { return FindIn(vectors_, name); }
const std::shared_ptr<Texture>* PropertyBlock::FindTexture(std::string_view name) const {
  return FindIn(textures_, name);
}

Rgba PropertyBlock::GetColor(std::string_view name) const {
  const Rgba* v = FindColor(name);
  return v ? *v : Rgba{};
}
float PropertyBlock::GetFloat(std::string_view name) const {
  const float* v = FindFloat(name);
  return v ? *v : 0.0f;
}
Vec4 PropertyBlock::GetVector(std::string_view name) const {
  const Vec4* v = FindVector(name);
  return v ? *v : Vec4{};
}
// A missing name and a stored null texture both read as null here; FindTexture and HasProperty
// tell them apart.
std::shared_ptr<Texture> PropertyBlock::GetTexture(std::string_view name) const {
  const auto* v = FindTexture(name);
  return v ? *v : nullptr;
}

bool PropertyBlock::HasProperty(std::string_view name) const {
  return FindColor(name) || FindFloat(name) || FindVector(name) || FindTexture(name);
}

bool PropertyBlock::isEmpty() const {
  return colors_.empty() && floats_.empty() && vectors_.empty() && textures_.empty();
}

void PropertyBlock::Clear() {
  colors_.clear();
  floats_.clear();
  vectors_.clear();
  textures_.clear();
}

}  // namespace sledrun
