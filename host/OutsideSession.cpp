/*
 * Runs one participant against a live server: connects, waits while messages come in, then writes
 * the page pictures and releases the participant. Calls on the client go through onUi, whereas the
 * waiting happens on the calling thread, which polls what the participant has heard and the flag
 * set by the signal handler.
 */
#include "OutsideSession.h"

#include "Check.h"
#include "Describe.h"
#include "Participant.h"
#include "PictureFiles.h"

#include <boost/make_shared.hpp>

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

namespace host {
namespace {

using namespace ostra::core::whiteboard;

// A signal handler may do little more than write a flag of this type; volatile makes the waiting
// loop read it afresh each time.
volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int) { interrupted = 1; }

void askPersonalDocuments(Participant& p)
{
    // The callback keeps a reference to p, so p has to outlive the request.
    p.client->updateColdDocumentList(
        boost::make_shared<std::function<void(boost::shared_ptr<IColdDocumentDataStorage>, bool)>>(
            [&p](boost::shared_ptr<IColdDocumentDataStorage> storage, bool success) {
                p.say(std::string("personal documents") + (success ? "" : " (failed)") + ": " +
                      describeList(storage));
            }));
}

}  // namespace

bool runOutsideSession(const Options& options)
{
    Transcript transcript(std::cout);
    const std::string proxy = options.proxyAddress.empty() ? "" : options.proxyAddress + ":" + options.proxyPort;
    Participant p(options.participant, transcript,
                  clearedFolder(options.output, options.participant, options.conference), proxy);
    std::cout << "== connecting to " << options.server << " as " << options.participant << " in conference "
              << options.conference << (options.portal.empty() ? "" : ", portal " + options.portal) << "\n";
    // Taken before connecting, so that a document list arriving at once still counts as heard
    // after this mark.
    const std::size_t from = p.mark();
    bool accepted = false;
    try {
        // accepted is read after this call, so the block has to have finished when onUi returns.
        // The proxy is set first so that it is in place when the connection is made.
        p.onUi([&] {
            if (!proxy.empty()) {
                p.client->setProxySetting(options.proxyAddress, options.proxyPort, "", "");
            }
            accepted =
                p.client->connectToLiveServer(options.server, options.conference, options.token, options.participant);
            if (!options.portal.empty()) {
                p.client->connectToPotalServer(options.portal, options.conference, options.token);
            }
        });
    } catch (const std::exception& error) {
        return require(false, std::string("connecting failed: ") + error.what());
    }
    if (!require(accepted, "the live-server URI was refused (it has to begin with ws:// or wss://)")) {
        return false;
    }

    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    std::cout << "== receiving";
    if (options.duration > 0) {
        std::cout << " for " << options.duration << " s\n";
    } else {
        std::cout << " until interrupted (Ctrl-C)\n";
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.duration);
    bool listed = false;
    bool askedPortal = false;
    // With duration 0 the end time is already past, so it is tested only for a positive duration.
    // The loop looks about every 100 ms, and a signal or the end takes effect with up to that
    // delay.
    while (!interrupted && (options.duration <= 0 || std::chrono::steady_clock::now() < end)) {
        listed = listed || p.heard("document list: ", from, 0);
        if (listed && !askedPortal && !options.portal.empty()) {
            askedPortal = true;
            p.onUi([&] { askPersonalDocuments(p); });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // From here on a further Ctrl-C ends the process at once, even while pictures are being
    // written.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);

    std::cout << "== leaving\n";
    const std::size_t pictures = writePictures(p);
    if (pictures > 0) {
        std::cout << "  " << pictures << " page picture(s) in "
                  << std::filesystem::absolute(p.folder()).lexically_normal().string() << "\n";
    }
    p.release();
    return require(listed, "the live server never sent its document list");
}

}  // namespace host
