// The identities that tie a set of outputs together: SHA-256 digests as
// sha256sum prints them, and the digest of several parts' digests.
#include <gtest/gtest.h>

#include "companion/identity.h"

namespace companion {
namespace {

// The test vectors published with the SHA-256 standard.
TEST(Identity, sha256_of_the_published_test_vectors) {
  EXPECT_EQ(sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(sha256_hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(Identity, of_parts_is_the_digest_of_their_digests_line_by_line) {
  // Python: h = lambda b: hashlib.sha256(b).hexdigest();
  //         h((h(b"deck") + "\n" + h(b"report") + "\n").encode())
  EXPECT_EQ(content_identity({"deck", "report"}),
            "eb296c87ac40ccd46d9db839e98581b4453a330978b4df1466dde6ce02f73486");
  EXPECT_NE(content_identity({"ab", "c"}), content_identity({"a", "bc"}));
  EXPECT_NE(content_identity({"deck", "report"}), content_identity({"report", "deck"}));
}

}  // namespace
}  // namespace companion
