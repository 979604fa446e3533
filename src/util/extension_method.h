// Random picks from lists of templates, clips or sprites, drawn from the scene's generator so a pick
// takes its place in a level's fixed draw order.
#pragma once

#include <cassert>
#include <span>
#include <vector>

#include "util/random.h"

namespace sledrun::ExtensionMethod {

// A uniformly chosen element; one integer draw. The list must not be empty (the scene guarantees it).
template <class T>
const T& GetRandom(Random& random, std::span<const T> items) {
  assert(!items.empty());
  return items[static_cast<std::size_t>(random.Range(0, static_cast<int>(items.size())))];
}

template <class T>
const T& GetRandom(Random& random, const std::vector<T>& items) {
  return GetRandom(random, std::span<const T>(items));
}

}  // namespace sledrun::ExtensionMethod
