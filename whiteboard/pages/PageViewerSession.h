#pragma once

#include "common/Event.h"
#include "common/WBFloatPoint.h"
#include "whiteboard/pages/AnnotationRevisionTable.h"
#include "whiteboard/pages/AnnotationSendingFlags.h"
#include "whiteboard/pages/EditsBeforePage.h"
#include "whiteboard/annotations/IEditAnnotation.h"
#include "whiteboard/pages/IViewerCanvas.h"
#include "whiteboard/wire/iPage.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace libqorvwb {
class LiveServerSession;
}

namespace ostra::core::whiteboard {

namespace live::server {
struct LSNoticeDocumentMsg_tag;
struct LSEditOpAddMsg_tag;
struct LSEditOpTransformMsg_tag;
struct LSEditOpRemoveMsg_tag;
struct LSPageTransformedMsg_tag;
}  // namespace live::server

class IWBResponseHandler;
class WBResponseData;
class WBEditOperationData;
class WBPageOperationData;
class WBSubscribePageData;
struct WBEditOperationObject_tag;

// The values of annotationSendingFlags: which edit operation of the
// annotation awaits its response.
enum AnnotationSendingState : std::uint32_t {
    ANNOTATION_SENDING_NONE = 0,
    ANNOTATION_SENDING_ADD = 1,
    ANNOTATION_SENDING_TRANSFORM = 2,
    ANNOTATION_SENDING_REMOVE = 3,
};

struct PageTransformRevision {
    std::uint32_t lastSent = 0;
    std::uint32_t lastReceived = 0;
    // Of the server's transform shown after this client's own newest, or 0.
    std::uint32_t appliedSinceOwn = 0;
};

// Keeps one page in step with every participant: shows and sends this
// client's annotations (one edit operation in flight per annotation, the
// newest later state pending), applies the others' edits, loads the page by
// subscription and shares its zoom and scroll. Everything runs on the
// user-interface thread.
//
// A state that the live session refuses, or that waited behind a request
// which got no answer, is kept and goes out when the session can send again
// (at once, or when it is next ready); a newer state that goes out first
// replaces it. Answers hold this session only weakly: releasing it ends it
// whatever is in flight.
class PageViewerSession : public boost::enable_shared_from_this<PageViewerSession> {
public:
    struct PageOpTransformData {
        float scale;
        WBFloatPoint position;
    };

    PageViewerSession(const std::string& documentID, const std::string& pageID,
                      boost::shared_ptr<libqorvwb::LiveServerSession> session);
    virtual ~PageViewerSession();

    utils::Event<void(float, WBFloatPoint)>& onPageTransformed() { return pageTransformedEvent; }
    utils::Event<void(const iPage&)>& onPageData() { return pageDataEvent; }

    void setCanvas(boost::weak_ptr<IViewerCanvas> layer);
    void setTempCanvas(boost::weak_ptr<IViewerCanvas> layer);
    void setOverlayTempCanvas(boost::weak_ptr<IViewerCanvas> layer);
    void setOverlayCanvas(boost::weak_ptr<IViewerCanvas> layer);

    // Outgoing annotation edits.
    void sendAnnotation(const boost::shared_ptr<IEditAnnotation>& annotation);
    // Only asks: the canvas changes when the server's removal comes back.
    void sendRemoveAnnotation(const boost::shared_ptr<IEditAnnotation>& annotation);
    void sendClearAnnotations(const std::vector<boost::shared_ptr<IEditAnnotation>>& annotations);
    void sendEditOperationMessage(const WBEditOperationObject_tag& request,
                                  const std::vector<std::string>& annotationIDs);
    // This client asked for the annotation's removal, and the removal has
    // neither been answered nor come back: it is still shown, but on its way
    // out.
    bool isLeaving(const std::string& id);
    // The entries kept for annotations (revisions, sending states, kept
    // states): those of an annotation go once it has left the page and
    // nothing of it is under way.
    std::size_t annotationEntriesKept();

    // Incoming edits and transforms, connected to the live session's events.
    void connectEditOperationAddEvent();
    void connectEditOperationTransformEvent();
    void connectPageTransformedEvent();
    void connectEditOperationRemoveEvent();
    void EditOperationAddHandler(const live::server::LSEditOpAddMsg_tag& msg);
    void EditOperationTransformHandler(const live::server::LSEditOpTransformMsg_tag& msg);
    void EditOperationRemoveHandler(const live::server::LSEditOpRemoveMsg_tag& msg);
    void PageTransformedHandler(const live::server::LSPageTransformedMsg_tag& msg);

    void subscribePage(const std::string& documentID, const std::string& pageID);
    void sendPageTransform(float scale, const WBFloatPoint& position);

    const std::string& getDocumentID() const { return documentID; }
    const std::string& getPageID() const { return pageID; }

private:
    void showAndSend(const boost::shared_ptr<IEditAnnotation>& annotation, bool busy);
    void queueNext(const std::string& id, boost::shared_ptr<IEditAnnotation> next);
    void sendAdd(const boost::shared_ptr<IEditAnnotation>& annotation);
    void sendPointerTransform(const boost::shared_ptr<IEditAnnotation>& annotation);
    // The edit response handler of the listed annotations.
    boost::shared_ptr<IWBResponseHandler> editResponseHandler(std::vector<std::string> annotationIDs);
    // The same for a list that the caller shares: a clear's IDs are not copied.
    boost::shared_ptr<IWBResponseHandler> editResponseHandler(
        boost::shared_ptr<const std::vector<std::string>> annotationIDs);
    // Sends one edit operation carrying states[i] of annotationIDs[i]: each
    // replaces the state kept for its annotation, and is kept itself, with
    // the annotation free again, when the operation does not go out. True
    // when it went out.
    bool sendEdit(const WBEditOperationObject_tag& request, const std::vector<std::string>& annotationIDs,
                  const std::vector<boost::shared_ptr<IEditAnnotation>>& states,
                  const boost::shared_ptr<IWBResponseHandler>& handler);
    // Takes the state kept for the annotation, if any, off the kept states.
    boost::shared_ptr<IEditAnnotation> takeKept(const std::string& id);
    // The kept state of the annotation when it is a removal, else the end.
    using KeptStates = std::unordered_map<std::string, boost::shared_ptr<IEditAnnotation>>;
    KeptStates::iterator keptRemoval(const std::string& id);
    // Sends the state kept for a free annotation, without showing it again.
    void sendKept(const std::string& id);
    // An answer that the server gave and that is neither success nor a newer
    // revision. A "600" that the session made because no answer came is none.
    static bool isRefusal(const WBResponseData& response);
    void onEditResponse(const WBResponseData& data, const std::vector<std::string>& annotationIDs);
    // The server refused the annotation's ADD: it leaves this client's canvas.
    void withdrawRefusedAdd(const std::string& id, const WBResponseData& response);
    // After an answer other than success: the annotation stays unless a
    // removal of it is still under way or waiting.
    void forgetFailedRemoval(const std::string& id);
    // The server removed the annotation at this client's asking: it leaves
    // this client's canvases now, whether or not the echo has come.
    void removalAnswered(const std::string& id);
    // The server relayed the annotation's removal, whoever asked for it.
    void leavePage(const std::string& id);
    // Erases what is kept for an annotation that has left the page, once
    // nothing of it is under way or waiting.
    void forgetIfLeft(const std::string& id);
    // Takes this client's own annotation off the canvas that shows it.
    void takeOffCanvas(const std::string& id);
    // On release: a removal waiting behind an answer would never go, and the
    // others would keep what this participant took away (its pointer when the
    // document closes). Its answer reaches nothing.
    void sendKeptRemovals();
    // Sends without firing onPageTransformed; a refused transform is kept.
    void transmitPageTransform(float scale, const WBFloatPoint& position);
    void onPageTransformResponse(const WBPageOperationData& data);
    // The server refused this page's transform: unless a newer one of its
    // own waits, the page goes back to the view the server holds.
    void withdrawRefusedPageTransform(const WBPageOperationData& response);
    // A view the server holds at that revision; an older one changes nothing.
    void heardServerView(const PageOpTransformData& view, std::uint32_t revision);
    // Connected with the incoming edits: when the live session is ready
    // again, what was kept goes out.
    void followSessionReady();
    void onSessionReady(const live::server::LSNoticeDocumentMsg_tag& msg);
    void onSubscribeResponse(const WBSubscribePageData& data);
    template <typename Message>
    bool matches(const Message& msg) const;
    template <typename Record>
    void connectTracked(utils::Event<void(const Record&)>& event,
                        void (PageViewerSession::*handler)(const Record&));

    utils::Event<void(float, WBFloatPoint)> pageTransformedEvent;
    utils::Event<void(const iPage&)> pageDataEvent;
    std::string documentID;
    std::string pageID;
    boost::weak_ptr<IViewerCanvas> canvas;
    boost::weak_ptr<IViewerCanvas> tempCanvas;
    boost::weak_ptr<IViewerCanvas> overlayTempCanvas;
    boost::weak_ptr<IViewerCanvas> overlayCanvas;
    boost::shared_ptr<libqorvwb::LiveServerSession> session;
    std::recursive_mutex annotationLock;
    std::unique_ptr<AnnotationRevisionTable> revisionTable;
    // Also the IDs that isLeaving answers true for; an ID stops leaving when
    // its removal comes back, whoever sent it, or when this client's is
    // answered.
    AnnotationSendingFlags annotationSendingFlags;
    // Only the states that are kept, hashed: a clear looks up every ID of
    // the page, which an ordered map makes slower than linear in its size.
    KeptStates nextSendMessages;
    std::recursive_mutex pageTransformLock;
    std::unique_ptr<PageTransformRevision> pageRevision;
    std::atomic<bool> pageTransformInFlight{false};
    boost::shared_ptr<PageOpTransformData> pendingPageTransform;
    // What this page shows, unless a newer transform of its own is pending:
    // the last it sent, or the server's that it applied after that.
    PageOpTransformData sentPageTransform{};
    // The transform in flight, for its answer, and the newest view that the
    // server is known to hold (by the page data, its events and the answers
    // to this page's own), which a refused transform goes back to.
    PageOpTransformData inFlightPageTransform{};
    std::uint32_t inFlightPageRevision = 0;
    PageOpTransformData serverPageTransform{1, {0, 0}};
    std::uint32_t serverPageRevision = 0;
    EditsBeforePage editsBeforePage;
    bool followsSessionReady = false;
};

}  // namespace ostra::core::whiteboard
