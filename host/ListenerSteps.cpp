/*
 * Starts the local HTTP listener on a loopback port, sends it two requests over libcurl, and
 * checks both the replies and what reached the sink. The listener's worker threads add join
 * requests to RecordingSink while the calling thread reads them back, so both go through its
 * mutex. The sink is set before the first start. A failed check is remembered instead of returned
 * at once, so the listener is stopped either way.
 */
#include "ListenerSteps.h"

#include "Check.h"
#include "httpd/IN7HttpdEventSink.h"
#include "httpd/RequestListener.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/make_shared.hpp>
#include <curl/curl.h>

#include <iostream>
#include <mutex>
#include <string>
#include <vector>

namespace host {
namespace {

struct JoinRequest {
    std::string portal;
    std::string entryMethod;
    std::string displayName;
    bool tokenMatches = false;
    bool passwordGiven = false;
};

constexpr const char* kToken = "host-join-token";

// The host's side of the listener: never busy, and it keeps each join request
// instead of joining. Called from the listener's worker threads.
class RecordingSink : public IN7HttpdEventSink {
public:
    int getStatus() override { return HTTPD_STATUS_IDLE; }

    bool onJoinConference(const JoinConferenceParams* params) override
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // The texts are copied into the record, so it stays valid once params is gone. Token and
        // password are reduced to yes or no; params->password has to point to a string, and an
        // empty one means none was given.
        joins_.push_back({params->portal, params->entry_method, params->default_display_name,
                          std::string(params->token) == kToken, *params->password != '\0'});
        return true;
    }

    // Hands out a copy, so the caller can walk the list without holding the lock.
    std::vector<JoinRequest> joins() const
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return joins_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<JoinRequest> joins_;
};

// error tells whether the transfer worked, status what the server said: a 404 comes with CURLE_OK,
// and no reply at all leaves status at 0.
struct Answer {
    CURLcode error = CURLE_OK;
    long status = 0;
    std::string body;
};

// libcurl may deliver a body in several pieces without a closing null, hence the append with a
// length. Returning any number other than size * count would make it abort the transfer.
size_t appendTo(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

Answer get(const std::string& url)
{
    Answer answer;
    CURL* curl = curl_easy_init();
    if (!curl) {
        answer.error = CURLE_FAILED_INIT;
        return answer;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps loopback requests away from a proxy named in the environment.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendTo);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    answer.error = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_easy_cleanup(curl);
    return answer;
}

// A port on 127.0.0.1 that nothing listens on at this moment.
std::uint16_t freeLoopbackPort()
{
    boost::asio::io_context io;
    // Port 0 lets the system choose; the probe closes on return, which frees the port for the
    // listener.
    boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address_v4("127.0.0.1"), 0});
    return probe.local_endpoint().port();
}

bool ask(const std::string& url, long status, const std::string& body)
{
    const Answer answer = get(url);
    std::cout << "  GET " << url << "\n    -> ";
    if (answer.error != CURLE_OK) {
        std::cout << curl_easy_strerror(answer.error) << "\n";
    } else {
        std::cout << answer.status << " \"" << answer.body << "\"\n";
    }
    return require(answer.error == CURLE_OK && answer.status == status && answer.body == body,
                   "unexpected answer from " + url);
}

bool askRoutes(uint16_t port, const boost::shared_ptr<RecordingSink>& sink)
{
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    bool ok = ask(base + "/api/alive/", 200, "{\"message\":\"idle\"}");
    // ask stands before && ok so that this request goes out even if the first one failed.
    ok = ask(base + "/api/joinConference/?token=" + kToken +
                 "&portal=https%3A%2F%2Fportal.example%2Fconf&entry_method=browser"
                 "&default_display_name=Host%20User",
             200, "") &&
         ok;

    // Read right after the reply, so the sink has to have been called by then. The check below
    // also needs the percent-encoding undone: Host%20User has to arrive as "Host User".
    const auto joins = sink->joins();
    for (const auto& join : joins) {
        std::cout << "  the sink received a join request: portal \"" << join.portal
                  << "\", entry method \"" << join.entryMethod << "\", display name \""
                  << join.displayName << "\", token " << (join.tokenMatches ? "as sent" : "WRONG")
                  << ", " << (join.passwordGiven ? "a" : "no") << " password\n";
    }
    return require(joins.size() == 1 && joins[0].tokenMatches &&
                       joins[0].portal == "https://portal.example/conf" &&
                       joins[0].entryMethod == "browser" && joins[0].displayName == "Host User",
                   "the sink did not receive the join request as sent") &&
           ok;
}

}  // namespace

bool runListener()
{
    const auto sink = boost::make_shared<RecordingSink>();
    auto listener = RequestListener::createInstance();
    listener->setEventSink(sink);
    // The front end names the port; a port that was free a moment ago may be
    // taken by the time the listener asks for it, so try a few.
    std::uint16_t port = 0;
    // Set to failed so that the loop runs at least once. start answers a set of bits; only the
    // IPv4 bit brings another attempt, while missing IPv6 alone is accepted.
    int started = LISTENER_START_IPV4_FAILED;
    for (int attempt = 0; attempt < 5 && (started & LISTENER_START_IPV4_FAILED) != 0; ++attempt) {
        // Ends whatever an earlier attempt left running; it also runs before the very first start.
        listener->stop();
        port = freeLoopbackPort();
        started = listener->start(port);
    }
    std::cout << "local HTTP listener on 127.0.0.1:" << port << " and [::1]:" << port << " (start answered "
              << started << (started & LISTENER_START_IPV6_FAILED ? ": no IPv6 here" : "") << ")\n";

    // Without IPv6 on this machine the IPv4 server still has to answer.
    bool ok = require((started & LISTENER_START_IPV4_FAILED) == 0, "the listener does not listen on 127.0.0.1") &&
              askRoutes(port, sink);

    listener->stop();
    listener.reset();  // waits until neither server listens
    std::cout << "local HTTP listener stopped\n";
    return ok;
}

}  // namespace host
