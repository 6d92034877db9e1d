// How connections fail before they open: TLS checks, proxies, time limits.
#include "Recorder.h"
#include "Support.h"

#include "testing/LivePeer.h"
#include "testing/SilentListener.h"
#include "testing/TempFolder.h"
#include "testing/TinyProxy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace transport_tests {
namespace {

using ostra::testing::LivePeer;
using ostra::testing::SilentListener;
using ostra::testing::TestCertificates;
using ostra::testing::TinyProxy;
using Events = std::vector<std::string>;

std::string wss(const std::string& host, uint16_t port)
{
    return "wss://" + host + ":" + std::to_string(port) + "/";
}

// Connects and waits for the end; answers the recorder's events.
Events runToEnd(WebSocketClient& client, Recorder& recorder, const std::string& url, const std::string& proxy = "",
                const std::string& user = "", const std::string& password = "")
{
    const auto connection = connectRecorded(client, recorder, url, [&](IWebsocketConnection& c) {
        // Without a proxy the connection goes direct, and user and password are ignored.
        if (!proxy.empty()) {
            c.setProxy(proxy);
            c.setProxyBasicAuth(user, password);
        }
    });
    // ASSERT_TRUE needs a void function, so this one goes on after a time-out; the caller's
    // comparison then fails on the incomplete events as well.
    EXPECT_TRUE(recorder.waitFor("terminate"));
    return recorder.events();
}

struct TlsCase {
    const char* name;
    // A pointer to the getter rather than to the pair, so the table can be built without making
    // any certificate; the test calls it when it runs.
    const TestCertificates::KeyPair& (TestCertificates::*pair)() const;
    const char* host;
    bool trustTestCa;
    bool opens;
};

class TlsVerification : public ::testing::TestWithParam<TlsCase> {};

TEST_P(TlsVerification, ChecksChainAndHostName)
{
    const TlsCase& c = GetParam();
    LivePeer peer;
    const uint16_t port = peer.listenTls((TestCertificates::shared().*c.pair)());
    Recorder recorder;
    // Only testCore accepts the test CA; the plain client relies on what its default core accepts.
    WebSocketClient client = c.trustTestCa ? WebSocketClient(testCore()) : WebSocketClient();
    if (c.opens) {
        peer.echo();
    }
    const auto connection = connectRecorded(client, recorder, wss(c.host, port));
    if (c.opens) {
        ASSERT_TRUE(recorder.waitFor("open"));
        peer.closeConnection(1000, "");
    }
    ASSERT_TRUE(recorder.waitFor("terminate"));
    // The whole sequence is compared, so a refused connection must report neither "open" nor
    // "close", and "terminate" must come last in both outcomes.
    EXPECT_EQ(recorder.events(), c.opens ? (Events{"open", "close", "terminate"}) : (Events{"fail", "terminate"}));
    if (!c.opens) {
        EXPECT_EQ(ErrorId::of(recorder.error()), expected().tlsRefused);
        EXPECT_EQ(recorder.closeCode(), 1006);
        // No upgrade request arrived, so the client gave up during the TLS handshake, before it
        // sent any HTTP.
        EXPECT_TRUE(peer.upgrades().empty());
    }
}

// The second and third cases share certificate and address and differ only in the CA, so the CA
// alone decides between them. In the two after that the client has the test CA, and the host name
// is what fails: a name given only in the common name does not count.
INSTANTIATE_TEST_SUITE_P(
    Transport, TlsVerification,
    ::testing::Values(TlsCase{"TrustedByName", &TestCertificates::localhost, "localhost", true, true},
                      TlsCase{"TrustedByAddress", &TestCertificates::localhost, "127.0.0.1", true, true},
                      TlsCase{"SystemStoreLacksTheTestCa", &TestCertificates::localhost, "127.0.0.1", false, false},
                      TlsCase{"IssuedForAnotherHost", &TestCertificates::otherHost, "127.0.0.1", true, false},
                      TlsCase{"NamedOnlyInTheCommonName", &TestCertificates::commonNameOnly, "localhost", true, false},
                      TlsCase{"SelfSigned", &TestCertificates::selfSigned, "127.0.0.1", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An OpenSSL configuration that still allows TLS 1.0 and 1.1, as some systems'
// do (this one's default already refuses them).
constexpr const char* kPermissiveOpenSslConfig =
    "openssl_conf = test_init\n"
    "[test_init]\nssl_conf = test_ssl\n"
    "[test_ssl]\nsystem_default = test_defaults\n"
    "[test_defaults]\nMinProtocol = TLSv1\nCipherString = DEFAULT:@SECLEVEL=0\n";

// One server, capped at a TLS version, and whether the client should still connect to it.
struct TlsVersionCase {
    const char* name;
    const char* serverMaxVersion;  // a name of Python's ssl.TLSVersion
    bool opens;
};

// Whether a connection to a server capped at that version runs as the case
// expects; what it reported goes to stderr.
bool connectsAsExpectedToAServerUpTo(const TlsVersionCase& c)
{
    LivePeer peer;
    const uint16_t port = peer.listenTls(TestCertificates::shared().localhost(), c.serverMaxVersion);
    Recorder recorder;
    WebSocketClient client(testCore());
    const auto connection = connectRecorded(client, recorder, wss("localhost", port));
    // c.opens is tested first, so a case that should fail does not spend the 20 second wait on an
    // "open" that never comes. If "open" is missing where it should come, the comparison at the
    // end answers false.
    if (c.opens && recorder.waitFor("open")) {
        connection->close(1000, "");
    }
    // The result can be ignored: without "terminate" the event lists below do not match.
    recorder.waitFor("terminate");
    const ErrorId error = ErrorId::of(recorder.error());
    for (const auto& event : recorder.events()) {
        std::cerr << event << " ";
    }
    std::cerr << error;
    // A refusal counts only with the TLS error, so a failure for some other reason, such as a
    // refused TCP connection, does not pass for one.
    return c.opens ? recorder.events() == Events{"open", "close", "terminate"}
                   : recorder.events() == Events{"fail", "terminate"} && error == expected().tlsRefused;
}

class TlsVersionFloor : public ::testing::TestWithParam<TlsVersionCase> {};

// OpenSSL reads its configuration once per process, so the connection is made
// in a child that starts with the permissive one.
TEST_P(TlsVersionFloor, HoldsWhateverTheSystemsSettingsAllow)
{
    // In this style the child runs the test program anew up to the EXPECT_EXIT, so OpenSSL starts
    // afresh there. The "fast" style only forks, and the child would inherit settings that the
    // parent may already have loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ostra::testing::TempFolder folder;
    const std::string config = folder.file("permissive.cnf");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before OpenSSL reads it.
    std::ofstream(config) << kPermissiveOpenSslConfig;
    setenv("OPENSSL_CONF", config.c_str(), 1);
    // The exit status carries the verdict back, since a failed expectation inside the child would
    // not be counted in the parent.
    EXPECT_EXIT(std::exit(connectsAsExpectedToAServerUpTo(GetParam()) ? 0 : 1), ::testing::ExitedWithCode(0), "");
    // Keeps the permissive configuration away from later tests in this process and from children
    // they start.
    unsetenv("OPENSSL_CONF");
}

// The TLS 1.2 case is the control: it shows that a connection works under the permissive
// configuration, so the other two fail because of their version.
INSTANTIATE_TEST_SUITE_P(Transport, TlsVersionFloor,
                         ::testing::Values(TlsVersionCase{"Tls10", "TLSv1", false},
                                           TlsVersionCase{"Tls11", "TLSv1_1", false},
                                           TlsVersionCase{"Tls12", "TLSv1_2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// secure chooses between wss and ws to the peer; the proxy itself is reached the same way in both.
struct ProxyCase {
    const char* name;
    bool secure;
    const char* user;
    const char* password;
    bool opens;
};

class ThroughProxy : public ::testing::TestWithParam<ProxyCase> {};

TEST_P(ThroughProxy, TunnelsOnlyWithTheRightCredentials)
{
    const ProxyCase& c = GetParam();
    TinyProxy proxy("alice", "s3cret");
    LivePeer peer;
    const std::string url =
        c.secure ? wss("127.0.0.1", peer.listenTls(TestCertificates::shared().localhost())) : peer.url("/via-proxy");
    Recorder recorder;
    WebSocketClient client(testCore());
    const auto connection = connectRecorded(client, recorder, url, [&](IWebsocketConnection& made) {
        made.setProxy(proxy.uri());
        made.setProxyBasicAuth(c.user, c.password);
    });
    if (c.opens) {
        ASSERT_TRUE(recorder.waitFor("open"));
        peer.closeConnection(1000, "");
        ASSERT_TRUE(recorder.waitFor("terminate"));
        EXPECT_EQ(recorder.events(), (Events{"open", "close", "terminate"}));
        // The credentials are meant for the proxy alone: the request that reaches the peer through
        // the tunnel must not carry them.
        EXPECT_EQ(peer.upgrades().at(0).header("Proxy-Authorization"), "");
    } else {
        ASSERT_TRUE(recorder.waitFor("terminate"));
        EXPECT_EQ(recorder.events(), (Events{"fail", "terminate"}));
        EXPECT_EQ(ErrorId::of(recorder.error()), expected().proxyRefused);
        // With wrong credentials the proxy opens no tunnel, so nothing of the request may reach
        // the peer.
        EXPECT_TRUE(peer.upgrades().empty());
    }
}

// A wrong password and a wrong user are tried separately, one over ws and the other over wss, and
// both must give the same proxy error.
INSTANTIATE_TEST_SUITE_P(Transport, ThroughProxy,
                         ::testing::Values(ProxyCase{"Plain", false, "alice", "s3cret", true},
                                           ProxyCase{"Tls", true, "alice", "s3cret", true},
                                           ProxyCase{"WrongPassword", false, "alice", "wrong", false},
                                           ProxyCase{"TlsWrongUser", true, "mallory", "s3cret", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConnectFailure, ARefusedTcpConnectionIsTheConnectError)
{
    const uint16_t closedPort = ostra::testing::freeLoopbackPort();
    // Both schemes must give the same error, because the TCP connection fails before TLS would
    // begin.
    for (const std::string& url : {"ws://127.0.0.1:" + std::to_string(closedPort) + "/", wss("127.0.0.1", closedPort)}) {
        // A new recorder for each URL, since events add up. It is declared before the client and
        // so is destroyed after it, when no callback can come any more.
        Recorder recorder;
        WebSocketClient client(testCore());
        EXPECT_EQ(runToEnd(client, recorder, url), (Events{"fail", "terminate"})) << url;
        EXPECT_EQ(ErrorId::of(recorder.error()), expected().connectFailed) << url;
        EXPECT_EQ(recorder.closeCode(), 1006);
    }
}

TEST(ConnectFailure, ARefusingProxyIsTheConnectError)
{
    LivePeer peer;
    // The peer itself is listening, so the failure can come only from the proxy. A client that
    // ignored its proxy setting would open and fail the test.
    const std::string proxy = "http://127.0.0.1:" + std::to_string(ostra::testing::freeLoopbackPort());
    Recorder recorder;
    WebSocketClient client(testCore());
    EXPECT_EQ(runToEnd(client, recorder, peer.url(), proxy, "alice", "s3cret"), (Events{"fail", "terminate"}));
    EXPECT_EQ(ErrorId::of(recorder.error()), expected().connectFailed);
}

// The time limits shortened where the library lets them be set per connection.
constexpr long kShortLimit = 300;

TEST(TimeLimit, AnUnansweredOpeningHandshakeEndsWithTheHandshakeTimeOut)
{
    SilentListener silent;
    LivePeer peer;
    peer.ignoreNextUpgrade();
    // Two ways to leave the upgrade unanswered: a listener that stays silent, and a WebSocket
    // server that receives the request and ignores it.
    for (const std::string& url : {"ws://127.0.0.1:" + std::to_string(silent.port()) + "/", peer.url()}) {
        Recorder recorder;
        WebSocketClient client(testCore(kShortLimit));
        EXPECT_EQ(runToEnd(client, recorder, url), (Events{"fail", "terminate"})) << url;
        EXPECT_EQ(ErrorId::of(recorder.error()), expected().openHandshakeTimeout) << url;
    }
    // Shows that the request did reach the peer, so the time ran out waiting for its answer and
    // not while connecting.
    EXPECT_EQ(peer.upgrades().size(), 1u);
}

TEST(TimeLimit, ASilentProxyIsTheTransportTimeOut)
{
    SilentListener silent;
    Recorder recorder;
    // Here the second limit is the short one, which covers the proxy's answer; the test above
    // shortens the first, for the opening handshake.
    WebSocketClient client(testCore(0, kShortLimit));
    const std::string proxy = "http://127.0.0.1:" + std::to_string(silent.port());
    // Nothing needs to listen at the target, because the client cannot get past a proxy that does
    // not answer.
    EXPECT_EQ(runToEnd(client, recorder, "ws://127.0.0.1:1/", proxy, "alice", "s3cret"),
              (Events{"fail", "terminate"}));
    EXPECT_EQ(ErrorId::of(recorder.error()), expected().transportTimeout);
}

// The TLS handshake's limit is fixed in the library's configuration: this one
// takes its full 5 seconds.
TEST(TimeLimit, ASilentTlsHandshakeIsTheTransportTimeOut)
{
    SilentListener silent;
    Recorder recorder;
    WebSocketClient client(testCore());
    // The wait in runToEnd lasts up to 20 seconds, which leaves ample room for the 5 that this
    // handshake takes. A shorter default in waitFor could break this test first.
    EXPECT_EQ(runToEnd(client, recorder, wss("127.0.0.1", silent.port())), (Events{"fail", "terminate"}));
    // The same error as for a silent proxy: both waits come before the WebSocket handshake, whose
    // own time-out may have a different code.
    EXPECT_EQ(ErrorId::of(recorder.error()), expected().transportTimeout);
}

}  // namespace
}  // namespace transport_tests
