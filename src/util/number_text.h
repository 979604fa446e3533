// Decimal text of floating-point numbers, written and read by our own code so that every platform
// gives the same bytes (the web's standard library has no floating-point to_chars or from_chars).
#pragma once

#include <string>
#include <string_view>

namespace sledrun {

// The shortest text that reads back as v, plain or with an exponent, whichever is shorter (plain on a
// tie): the same characters std::to_chars(first, last, v) writes ("0.1", "1e-05", "123456792", "-inf").
std::string FloatText(float v);

// The whole of text as a number ("-1.5", "2e3", "inf"), as std::from_chars reads it: no leading space
// or '+', no hexadecimal; false (and out untouched) for anything else or a value out of range.
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);

}  // namespace sledrun
