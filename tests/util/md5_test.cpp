// MD5 against the RFC 1321 test suite, plus the byte handling the seals depend on.
#include "util/md5.h"

#include <gtest/gtest.h>

namespace sledrun {
namespace {

struct Digest {
  std::string input;
  const char* hex;
};

const Digest kDigests[] = {
    // RFC 1321, appendix A.5; "a" also shows a first byte below 16 written with its leading 0.
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    // Every byte counts, a zero byte and UTF-8 included.
    {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    {"Привет", "8a669e9418750c81ab90ae159a8ec410"},
};

TEST(MD5Test, MatchesKnownDigests) {
  for (const Digest& d : kDigests) {
    EXPECT_EQ(Sys::MD5(d.input), d.hex) << "input of " << d.input.size() << " bytes";
  }
}

}  // namespace
}  // namespace sledrun
