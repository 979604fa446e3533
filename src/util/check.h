// SLEDRUN_CHECK: a fault of the scene or of the program, caught where it happens in every build (an
// assert is compiled out of release builds, where a player would meet undefined behaviour instead).
#pragma once

#include <cstdio>
#include <cstdlib>

#define SLEDRUN_CHECK(cond, what)                                                              \
  do {                                                                                         \
    if (!(cond)) [[unlikely]] {                                                                \
      std::fprintf(stderr, "sledrun: %s:%d: %s (%s)\n", __FILE__, __LINE__, what, #cond);      \
      std::abort();                                                                            \
    }                                                                                          \
  } while (0)
