#include "testing/PageParticipant.h"

#include "session/WBResponseHandlers.h"

#include <boost/make_shared.hpp>

#include <stdexcept>
#include <thread>

namespace ostra::testing {

using namespace ostra::core::whiteboard;

PageParticipant::PageParticipant(LivePeer& peer, const std::string& participantID,
                                 const std::string& documentID, const std::string& pageID)
    : participantID(participantID),
      dispatcher(boost::make_shared<UiThreadDispatcher>()),
      documentID_(documentID),
      pageID_(pageID)
{
    session = libqorvwb::LiveServerSession::create(dispatcher);
    if (session->connectToLiveServer(peer.url("/"), "conf1", "token-" + participantID, participantID) != 0) {
        throw std::runtime_error("connect refused");
    }
    if (!waitUntil([this] { return session->state() == libqorvwb::LIVE_SESSION_STATE_READY; })) {
        throw std::runtime_error("the session never became ready");
    }
    onUi([this] {
        editor = boost::make_shared<PageEditor>(pageID_, WBFloatSize{800, 1000});
        pageSession = boost::make_shared<PageViewerSession>(documentID_, pageID_, session);
        editor->setPageViewerSession(pageSession);
        pageSession->connectEditOperationAddEvent();
        pageSession->connectEditOperationTransformEvent();
        pageSession->connectPageTransformedEvent();
        pageSession->connectEditOperationRemoveEvent();
        pageSession->onPageData().connect([this](const iPage&) { ++pageDataCount; });
        pageSession->subscribePage(documentID_, pageID_);
    });
    if (!waitUntil([this] { return pageDataCount == 1; })) {
        throw std::runtime_error("the page never arrived");
    }
}

PageParticipant::~PageParticipant()
{
    // As the host does: the page and the session go on the user-interface thread.
    onUi([this] {
        editor.reset();
        pageSession.reset();
        session.reset();
    });
    dispatcher->shutdown();
}

void PageParticipant::onUi(const std::function<void()>& work)
{
    dispatcher->run(work);
}

bool PageParticipant::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        bool held = false;
        onUi([&] { held = condition(); });
        if (held) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool PageParticipant::sync()
{
    auto answered = std::make_shared<bool>(false);
    onUi([&] {
        session->openSketchBook(boost::make_shared<WBOpenSketchbookResponseHandler>(
            [answered](const WBOpenSketchBookData&) { *answered = true; }));
    });
    return waitUntil([answered] { return *answered; });
}

std::vector<std::string> PageParticipant::ids(const boost::shared_ptr<IViewerCanvas>& layer)
{
    std::vector<std::string> result;
    for (const auto& annotation : layer->getAnnotations()) {
        result.push_back(annotation->getID());
    }
    return result;
}

}  // namespace ostra::testing
