// Only web URLs go to the default browser.
#include <gtest/gtest.h>

#include "shell/web_url.h"

namespace corvane {
namespace {

TEST(IsWebUrl, AcceptsHttpAndHttpsInAnyCase) {
  // The scheme is matched in any letter case, and a host, port, path and query may follow it.
  for (const char* url : {"https://accounts.google.com/o/oauth2/v2/auth?x=1", "http://127.0.0.1:8080/", "HTTPS://Example.org",
                          "Http://x"}) {
    EXPECT_TRUE(is_web_url(url)) << url;
  }
}

TEST(IsWebUrl, RefusesEverythingElse) {
  // Refused: empty text, a scheme with nothing after it, other schemes, a leading space, and a
  // scheme that only starts like http.
  for (const char* text : {"", "https://", "file:///etc/passwd", "/home/a/doc.pdf", "javascript:alert(1)",
                           "corvane://app/", "mailto:a@b.c", " https://x", "httpx://y", "ftp://z"}) {
    EXPECT_FALSE(is_web_url(text)) << text;
  }
}

}  // namespace
}  // namespace corvane
