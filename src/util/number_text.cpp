// Shortest round-trip text by trying precisions in turn: at most nine printf calls for a float, which
// is nothing next to the writes these texts go to.
#include "util/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sledrun {
namespace {

// A float needs at most nine significant digits to read back as itself.
constexpr int kMaxFloatDigits = 9;

template <typename T>
bool ParseWhole(std::string_view text, T& out) {
  if (text.empty() || text.size() > 256) return false;
  const unsigned char first = static_cast<unsigned char>(text[0]);
  if (first != '-' && first != '.' && first != 'i' && first != 'I' && first != 'n' && first != 'N' &&
      (first < '0' || first > '9'))
    return false;
  const std::string_view body = text[0] == '-' ? text.substr(1) : text;
  if (body.size() >= 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) return false;
  char buffer[260];
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  char* end = nullptr;
  errno = 0;
  T value;
  if constexpr (sizeof(T) == sizeof(float))
    value = std::strtof(buffer, &end);
  else
    value = std::strtod(buffer, &end);
  if (end != buffer + text.size()) return false;
  // Overflow to infinity and underflow to zero are out of range; a subnormal that is not zero is a
  // value like any other.
  if (errno == ERANGE && (std::isinf(value) || value == 0)) return false;
  out = value;
  return true;
}

}  // namespace

std::string FloatText(float v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  char sci[32];
  int digits = 1;
  for (; digits < kMaxFloatDigits; ++digits) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
    if (std::strtof(sci, nullptr) == v) break;
  }
  std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
  // sci is "[-]d[.ddd]e±XX": take its digits and its exponent apart.
  const bool negative = sci[0] == '-';
  const char* p = sci + (negative ? 1 : 0);
  std::string mantissa;
  for (; *p != 'e'; ++p)
    if (*p != '.') mantissa += *p;
  const int exponent = std::atoi(p + 1);
  const int n = static_cast<int>(mantissa.size());

  std::string plain;
  if (exponent >= n - 1) {
    // A whole number is written exactly, as to_chars does, not as its digits padded with zeros.
    char whole[64];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(v)));
    plain = whole;
  } else if (exponent >= 0) {
    plain = mantissa.substr(0, static_cast<size_t>(exponent) + 1) + "." + mantissa.substr(static_cast<size_t>(exponent) + 1);
  } else {
    plain = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
  }
  const std::string sign = negative ? "-" : "";
  std::string scientific = mantissa.substr(0, 1);
  if (n > 1) scientific += "." + mantissa.substr(1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += tail;
  return sign + (plain.size() <= scientific.size() ? plain : scientific);
}

bool ParseFloat(std::string_view text, float& out) { return ParseWhole(text, out); }
bool ParseDouble(std::string_view text, double& out) { return ParseWhole(text, out); }

}  // namespace sledrun
