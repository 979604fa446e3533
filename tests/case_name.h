// Turns a case's own text (a language code, a description) into a test name that gtest and ctest -R
// accept, so a case is named by what it is rather than by its place in the table or its bytes.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace sledrun::testing {

// gtest takes only letters, digits and underscores; anything else becomes an underscore.
inline std::string CaseName(std::string_view text) {
  std::string name(text);
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

}  // namespace sledrun::testing
