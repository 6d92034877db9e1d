// A secret left out of a logged text in each form that a text may carry it.
#include "session/Redaction.h"

#include <gtest/gtest.h>

#include <string>

namespace session_tests {
namespace {

using libqorvwb::withoutSecret;

TEST(Redaction, TheSecretGoesInEveryFormItTravelsIn)
{
    const std::string secret = R"(a"b/c&d\e)";
    struct Case {
        std::string text;
        std::string logged;
    };
    const Case cases[] = {
        {"x " + secret + " y", "x *** y"},
        {R"(x a\"b\/c&d\\e y)", "x *** y"},                   // as picojson writes a string
        {"x a%22b%2Fc%26d%5Ce y", "x *** y"},                  // as the live server's URL carries it
        {secret + secret + "a%22b%2Fc%26d%5Ce", "*********"},  // each occurrence
        {R"(a"b/c&d)", R"(a"b/c&d)"},                          // a part of it is no secret
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withoutSecret(c.text, secret), c.logged) << c.text;
    }
    EXPECT_EQ(withoutSecret("no secret", ""), "no secret");
}

}  // namespace
}  // namespace session_tests
