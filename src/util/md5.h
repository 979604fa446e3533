// The MD5 digest as lowercase hex, used to seal saved values against hand edits.
#pragma once

#include <string>
#include <string_view>

namespace sledrun::Sys {

// 32 lowercase hexadecimal digits of the RFC 1321 digest of the string's bytes (UTF-8 as given).
std::string MD5(std::string_view strToEncrypt);
// The same digits into hex, ended by a NUL: for a seal made in a frame, which must not allocate.
void MD5(std::string_view strToEncrypt, char (&hex)[33]);

}  // namespace sledrun::Sys
