// MD5 through libmd, whose MD5Data already writes the digest as lowercase hex.
#include "util/md5.h"

#include <md5.h>

#include <cstdint>

namespace sledrun::Sys {

std::string MD5(std::string_view strToEncrypt) {
  char hex[MD5_DIGEST_STRING_LENGTH];
  MD5Data(reinterpret_cast<const std::uint8_t*>(strToEncrypt.data()), strToEncrypt.size(), hex);
  return std::string(hex, MD5_DIGEST_STRING_LENGTH - 1);
}

}  // namespace sledrun::Sys
