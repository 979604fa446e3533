// MD5 through libmd, whose MD5Data already writes the digest as lowercase hex.
#include "util/md5.h"

#include <md5.h>

#include <cstdint>

namespace sledrun::Sys {

static_assert(MD5_DIGEST_STRING_LENGTH == 33);

void MD5(std::string_view strToEncrypt, char (&hex)[33]) {
  MD5Data(reinterpret_cast<const std::uint8_t*>(strToEncrypt.data()), strToEncrypt.size(), hex);
}

std::string MD5(std::string_view strToEncrypt) {
  char hex[33];
  MD5(strToEncrypt, hex);
  return std::string(hex, 32);
}

}  // namespace sledrun::Sys
