// The page viewer session's incoming side: other participants' edits and the
// server's echoes of this client's own, the page subscription and the shared
// page transform.
#include "whiteboard/pages/PageViewerSession.h"

#include "common/LogLine.h"
#include "session/LiveServerMessages.h"
#include "session/WBRequestObjects.h"
#include "session/LiveServerSession.h"
#include "session/WBResponseHandlers.h"
#include "whiteboard/pages/AnnotationFactory.h"
#include "whiteboard/wire/AnnotationId.h"
#include "whiteboard/wire/CheckedNumber.h"
#include "whiteboard/annotations/FreehandAnnotation.h"
#include "whiteboard/annotations/PointerAnnotation.h"
#include "whiteboard/wire/RevisionText.h"
#include "whiteboard/annotations/ShapeToolAnnotation.h"
#include "whiteboard/annotations/TextAnnotation.h"
#include "whiteboard/pages/ViewerCanvas.h"
#include "whiteboard/wire/WBPageOperationTransform.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace ostra::core::whiteboard {

namespace {

using utils::logLine;
using namespace live::server;
constexpr auto kDebug = spdlog::level::debug;

// Throws when a coordinate does not fit a finite float; what names the value in the error. The
// page handlers catch that as a std::runtime_error and refuse the view.
WBFloatPoint narrow(const WBDoublePoint& point, const char* what)
{
    return {toFiniteFloat(point.x, what), toFiniteFloat(point.y, what)};
}

// A zoom that the page can take: finite, above zero and within a float.
float usableScale(double scale)
{
    const float value = toFiniteFloat(scale, "scale");
    // Tested after narrowing and not on the double: a scale such as 1e-60 is above zero as a
    // double but rounds to 0 in a float. Writing it as a negated comparison also turns away NaN.
    if (!(value > 0)) {
        throw std::runtime_error("scale " + std::to_string(scale) + " is not above zero");
    }
    return value;
}

// Drawings, shapes and texts leave the page by a removal; pointers leave
// the overlay.
bool isRemovableKind(int kind)
{
    return kind == ANNOTATION_KIND_DRAWING || kind == ANNOTATION_KIND_SHAPE || kind == ANNOTATION_KIND_TEXT;
}

// Builds an annotation that carries nothing but its ID, which is what a canvas is handed to take
// one off. Returns null for a kind outside isRemovableKind, so the two lists of kinds must stay in
// step: takeOffPage checks the kind first and then passes this result on unchecked.
boost::shared_ptr<IEditAnnotation> removalFor(const std::string& id)
{
    switch (annotationKindOf(id)) {
    case ANNOTATION_KIND_DRAWING:
        return boost::make_shared<FreehandAnnotation>(id);
    case ANNOTATION_KIND_SHAPE:
        return boost::make_shared<ShapeToolAnnotation>(id);
    case ANNOTATION_KIND_TEXT:
        return boost::make_shared<TextAnnotation>(id);
    default:
        return {};
    }
}

// The page's own canvas (viewer, when it is one) removes by ID, without an
// annotation made for each entry of a clear.
void takeOffPage(IViewerCanvas& layer, ViewerCanvas* viewer, const std::string& id)
{
    if (!isRemovableKind(annotationKindOf(id))) {
        return;
    }
    // viewer is the same object as layer, already cast, so that a removal listing many annotations
    // pays for one dynamic cast and not one per entry.
    if (viewer != nullptr) {
        viewer->removeAnnotationById(id);
    } else {
        layer.removeAnnotation(removalFor(id));
    }
}

// Confirms a newer revision and logs the handler's line; false for an old one.
bool acceptRevision(AnnotationRevisionTable& table, const char* operation, const std::string& id,
                    std::uint32_t revision, bool isSelfMessage)
{
    const bool ok = table.confirmNewer(id, revision);
    logLine(kDebug,
            "{0}Handler. annotationID : {1}, revision : {2}, isSelfMessage : {3}, "
            "checkConfirmRevision : {4}",
            operation, id, revision, isSelfMessage, ok);
    if (!ok) {
        logLine(kDebug, "  {0}'s revision is old", operation);
    }
    return ok;
}

}  // namespace

// Both IDs must agree. The live session's events are not limited to this page, so the edit and
// transform handlers test this before they touch any state.
template <typename Message>
bool PageViewerSession::matches(const Message& msg) const
{
    return msg.documentID.str() == documentID && msg.pageID.str() == pageID;
}

void PageViewerSession::connectEditOperationAddEvent()
{
    followSessionReady();
    connectTracked(session->editOpAddEvent(), &PageViewerSession::EditOperationAddHandler);
}

void PageViewerSession::connectEditOperationTransformEvent()
{
    followSessionReady();
    connectTracked(session->editOpTransformEvent(), &PageViewerSession::EditOperationTransformHandler);
}

void PageViewerSession::connectPageTransformedEvent()
{
    followSessionReady();
    connectTracked(session->pageTransformedEvent(), &PageViewerSession::PageTransformedHandler);
}

void PageViewerSession::connectEditOperationRemoveEvent()
{
    followSessionReady();
    connectTracked(session->editOpRemoveEvent(), &PageViewerSession::EditOperationRemoveHandler);
}

void PageViewerSession::followSessionReady()
{
    // The four connect methods all come through here, in whatever order they are called. Without
    // the flag, one document notice would run onSessionReady once for each of them.
    if (!followsSessionReady) {
        followsSessionReady = true;
        // The document list is what makes the live session ready.
        connectTracked(session->noticeDocumentEvent(), &PageViewerSession::onSessionReady);
    }
}

// The session must already be owned by a boost::shared_ptr when this runs, so not in the
// constructor: weak_from_this is empty until then, and a slot that tracks an empty pointer counts
// as expired. The tracking is also what makes the raw this in the lambda usable.
template <typename Record>
void PageViewerSession::connectTracked(utils::Event<void(const Record&)>& event,
                                       void (PageViewerSession::*handler)(const Record&))
{
    // Ends by itself with this session: the slot tracks it.
    using Slot = typename utils::Event<void(const Record&)>::slot_type;
    event.connect(Slot([this, handler](const Record& msg) { (this->*handler)(msg); }).track(weak_from_this()));
}

void PageViewerSession::EditOperationAddHandler(const LSEditOpAddMsg_tag& msg)
{
    if (!matches(msg)) {
        logLine(kDebug, "not match pageId documentID");
        return;
    }
    // Entries are judged one by one, so an old revision skips its own annotation and the rest of
    // the message still applies.
    for (const iAnnotation& annotation : msg.annotations) {
        if (!acceptRevision(*revisionTable, "EditOperationAdd", annotation.id, annotation.revision,
                            msg.isSelfMessage)) {
            continue;
        }
        // An echo of this client's own edit stands for something it has already shown, so it
        // replaces that annotation; adding it would draw it twice.
        if (msg.isSelfMessage) {
            replaceLastEditAnnotation(annotation, canvas);
        } else {
            addEditAnnotation(annotation, canvas);
        }
        // Recorded only for entries that passed the revision check, so that filling the page from
        // the subscription's answer can take account of what was shown before it came.
        editsBeforePage.shown(annotation.id);
    }
}

void PageViewerSession::EditOperationTransformHandler(const LSEditOpTransformMsg_tag& msg)
{
    if (!matches(msg)) {
        return;
    }
    // A pointer move carries where it appeared and where it is now.
    if (msg.annotations.size() < 2) {
        if (msg.annotations.empty() && !msg.isSelfMessage) {
            logLine(kDebug, "  msg.annotations is empty");
        }
        return;
    }
    const EditTransformAnnotation& appeared = msg.annotations[0];
    const EditTransformAnnotation& now = msg.annotations[1];
    // The revision that counts is that of the second entry, the current position. It is confirmed
    // before the test for this client's own messages, so an echo still moves the table forward
    // although nothing is drawn for it.
    if (!acceptRevision(*revisionTable, "EditOperationTransform", now.id, now.revision,
                        msg.isSelfMessage)) {
        return;
    }
    if (msg.isSelfMessage || annotationKindOf(appeared.id) != ANNOTATION_KIND_POINTER) {
        return;
    }
    auto pointer = boost::make_shared<PointerAnnotation>(appeared.id);
    // The pointer is rebuilt from both points at every move, so the canvas can add it when the
    // earlier moves were not seen, or move it when it is already there.
    pointer->setInitialPoint(narrow(appeared.position, "position"));
    pointer->push(narrow(now.position, "position"));
    if (const auto layer = boost::dynamic_pointer_cast<ViewerCanvas>(overlayCanvas.lock())) {
        layer->addOrMovePointerAnnotation(pointer);
    }
}

void PageViewerSession::EditOperationRemoveHandler(const LSEditOpRemoveMsg_tag& msg)
{
    if (!matches(msg) || msg.annotations.empty()) {
        return;
    }
    const std::lock_guard<std::recursive_mutex> lock(annotationLock);
    // This client's own pointer lives on the temporary overlay and the other participants' on the
    // overlay, so the sender of the message decides which one loses it.
    const auto pointers = (msg.isSelfMessage ? overlayTempCanvas : overlayCanvas).lock();
    const auto page = canvas.lock();
    const auto viewer = boost::dynamic_pointer_cast<ViewerCanvas>(page);
    // Each entry by its own revision: one that is old leaves the others.
    for (const iAnnotation& entry : msg.annotations) {
        if (!acceptRevision(*revisionTable, "EditOperationRemove", entry.id, entry.revision,
                            msg.isSelfMessage)) {
            continue;
        }
        // Runs for pointers as well as page annotations, and whether or not a canvas still exists:
        // what is kept for sending must be settled even when there is nothing left to draw on.
        leavePage(entry.id);
        if (annotationKindOf(entry.id) == ANNOTATION_KIND_POINTER) {
            if (pointers) {
                pointers->removeAnnotation(boost::make_shared<PointerAnnotation>(entry.id));
            }
            continue;
        }
        // Noted even when the canvas is gone. A page answer that arrives later may still list this
        // annotation, having been made before the removal.
        editsBeforePage.removed(entry.id);
        if (page) {
            takeOffPage(*page, viewer.get(), entry.id);
        }
    }
}

void PageViewerSession::takeOffCanvas(const std::string& id)
{
    // The kind is read from the ID, so no annotation object is needed. A canvas that has already
    // been released is skipped.
    if (annotationKindOf(id) == ANNOTATION_KIND_POINTER) {
        if (const auto layer = overlayTempCanvas.lock()) {
            layer->removeAnnotation(boost::make_shared<PointerAnnotation>(id));
        }
    } else if (const auto layer = canvas.lock()) {
        takeOffPage(*layer, dynamic_cast<ViewerCanvas*>(layer.get()), id);
    }
}

void PageViewerSession::PageTransformedHandler(const LSPageTransformedMsg_tag& msg)
{
    if (!matches(msg) || msg.revision <= pageRevision->lastReceived) {
        return;
    }
    float scale = 0;
    WBFloatPoint position{};
    try {
        // Both conversions come before any revision is recorded. A transform with an unusable
        // number therefore leaves lastReceived as it was, and a later one is compared with the
        // last that was accepted.
        scale = usableScale(msg.scale);
        position = narrow(msg.position, "position");
    } catch (const std::runtime_error& e) {
        logLine(spdlog::level::err, "[PageViewerSession::PageTransformedHandler] Refused : {0}",
                e.what());
        return;
    }
    pageRevision->lastReceived = msg.revision;
    // Echoes count here too, since they also prove what the server holds. Only another
    // participant's transform goes on to change what the page shows.
    heardServerView({scale, position}, msg.revision);
    if (!msg.isSelfMessage) {
        pageRevision->appliedSinceOwn = msg.revision;
        sentPageTransform = {scale, position};
        editsBeforePage.viewChanged();
        pageTransformedEvent(scale, position);
    }
}

void PageViewerSession::heardServerView(const PageOpTransformData& view, std::uint32_t revision)
{
    // Answers and events can tell of the same view or come out of order. With revision 6 already
    // heard, an answer confirming 5 changes nothing, and neither does a second report of 6.
    if (revision > serverPageRevision) {
        serverPageRevision = revision;
        serverPageTransform = view;
    }
}

void PageViewerSession::sendPageTransform(float scale, const WBFloatPoint& position)
{
    // From here on this client's view is the newest one shown, which the 406 and refusal branches
    // of the response read from this zero.
    pageRevision->appliedSinceOwn = 0;
    editsBeforePage.viewChanged();
    pageTransformedEvent(scale, position);
    // The page already shows the new view; only the sending waits. Each call overwrites the
    // pending transform, so three changes during one request lead to one further request carrying
    // the last.
    if (pageTransformInFlight) {
        pendingPageTransform = boost::make_shared<PageOpTransformData>(PageOpTransformData{scale, position});
        return;
    }
    transmitPageTransform(scale, position);
}

void PageViewerSession::transmitPageTransform(float scale, const WBFloatPoint& position)
{
    pendingPageTransform.reset();  // older than what goes out now
    PageTransformRevision& revision = *pageRevision;
    // One above everything sent or received so far. With lastSent 4 and lastReceived 9 the
    // transform goes out as 10.
    revision.lastSent = (revision.lastSent > revision.lastReceived ? revision.lastSent
                                                                   : revision.lastReceived) + 1;
    auto data = boost::make_shared<WBPageOperationTransform>(WBPageOperationTransform::Transform{
        scale, {position.x, position.y}, revision.lastSent});
    // The flag and the in-flight view are set before the request leaves, so the answer finds them
    // whenever it comes. The view is copied because sentPageTransform may change meanwhile, when
    // another participant's transform is shown.
    pageTransformInFlight = true;
    sentPageTransform = {scale, position};
    inFlightPageTransform = sentPageTransform;
    inFlightPageRevision = revision.lastSent;
    const boost::weak_ptr<PageViewerSession> weak = weak_from_this();
    const auto handler = boost::make_shared<WBPageOperationResponseHandler>([weak](const WBPageOperationData& response) {
        if (const auto self = weak.lock()) {
            self->onPageTransformResponse(response);
        }
    });
    // Stays false when the call throws, so an exception and a plain refusal by the session end in
    // the same recovery below.
    bool sent = false;
    try {
        sent = session->pageOperation(
            {utils::key_string(documentID), utils::key_string(pageID), WB_PAGE_OPERATION_TRANSFORM, data},
            handler);
    } catch (const std::exception& e) {
        logLine(spdlog::level::err, "[PageViewerSession::sendPageTransform] {0}", e.what());
    }
    if (!sent) {
        // No response will come: later transforms go out at once, and this
        // one waits until the session can send again.
        pageTransformInFlight = false;
        pendingPageTransform = boost::make_shared<PageOpTransformData>(PageOpTransformData{scale, position});
    }
}

void PageViewerSession::onPageTransformResponse(const WBPageOperationData& response)
{
    const std::lock_guard<std::recursive_mutex> lock(pageTransformLock);
    // Cleared first: sendPageTransform would otherwise see a request in flight and only park the
    // pending transform again.
    pageTransformInFlight = false;
    boost::shared_ptr<PageOpTransformData> pending;
    // Taken out of the member before a branch sends it, because a transform that fails to go out
    // is stored there anew.
    pending.swap(pendingPageTransform);
    if (response.code == "200") {
        heardServerView(inFlightPageTransform, inFlightPageRevision);
        if (pending) {
            // Goes by way of sendPageTransform and not transmitPageTransform, so the view is shown
            // again: another participant's transform may have covered it while it waited.
            sendPageTransform(pending->scale, pending->position);
        }
    } else if (isRefusal(response) && !pending) {
        withdrawRefusedPageTransform(response);
    } else if (response.code == "406") {
        const auto revision = readRevisionText(response.description);
        if (!revision) {
            logLine(kDebug, "  406 without a revision number : {0}", response.description);
            return;
        }
        // Raised so that the next transform is numbered above what the server holds. If revision 5
        // is answered with 7, lastReceived becomes 7 and the transform is sent again as 8. If the
        // server's transform at 7 has already been shown here, appliedSinceOwn is 7 and nothing is
        // sent: the page already agrees with the server.
        if (pageRevision->lastReceived < *revision) {
            pageRevision->lastReceived = *revision;
        }
        // The server holds a view that this page does not show, unless its
        // transform at that revision or a newer one has been shown since this
        // page's own newest. A held revision below the refused one's is no
        // reason to send again.
        if (pageRevision->appliedSinceOwn < *revision && *revision >= pageRevision->lastSent) {
            // The pending view is what the page shows only if no transform of the server's came
            // after it; otherwise sentPageTransform holds the one that did.
            const bool pendingShown = pending && pageRevision->appliedSinceOwn == 0;
            const PageOpTransformData newest = pendingShown ? *pending : sentPageTransform;
            transmitPageTransform(newest.scale, newest.position);
        }
    } else if (pending) {
        // No answer, or a refusal of what the pending transform replaces:
        // it is still the newest; the session takes it now or it waits
        // until it is ready.
        transmitPageTransform(pending->scale, pending->position);
    }
}

void PageViewerSession::withdrawRefusedPageTransform(const WBPageOperationData& response)
{
    logLine(spdlog::level::err, "[PageViewerSession::sendPageTransform] Transform refused : {0} {1}",
            response.code, response.description);
    // A view of the server's shown since then is already where the page
    // goes back to.
    if (pageRevision->appliedSinceOwn != 0) {
        return;
    }
    // Stored as well as shown, since a later page answer or 406 takes sentPageTransform for the
    // page's current view. Before the server has told of a view, this is scale 1 at the origin.
    sentPageTransform = serverPageTransform;
    pageTransformedEvent(serverPageTransform.scale, serverPageTransform.position);
}

void PageViewerSession::subscribePage(const std::string& document, const std::string& page)
{
    const boost::weak_ptr<PageViewerSession> weak = weak_from_this();
    const auto handler = boost::make_shared<WBSubscribePageResponseHandler>([weak](const WBSubscribePageData& response) {
        if (const auto self = weak.lock()) {
            self->onSubscribeResponse(response);
        }
    });
    // Started before the request goes out, so that edits and view changes arriving ahead of the
    // answer are noted. If the request does not go out, no answer will end the wait, so it is
    // ended here.
    editsBeforePage.await();
    if (!session->subscribePage({utils::key_string(document), utils::key_string(page)}, handler)) {
        editsBeforePage.end();
    }
}

void PageViewerSession::onSubscribeResponse(const WBSubscribePageData& response)
{
    if (response.code != "200") {
        editsBeforePage.end();
        logLine(spdlog::level::err, "[PageViewerSession::subscribePage] Subscription refused : {0}", response.code);
        return;
    }
    const iPage& page = response.page;
    if (page.id != pageID) {
        logLine(kDebug, "not match pageId documentID");
        return;
    }
    // The four conversions are made only for their exceptions. One bad number withholds the page
    // data event as a whole, so listeners do not receive half a view.
    bool usableView = true;
    try {
        usableScale(page.scale);
        narrow(page.position, "position");
        toFiniteFloat(page.size.width, "width");
        toFiniteFloat(page.size.height, "height");
    } catch (const std::runtime_error& e) {
        // The annotations are still worth showing.
        usableView = false;
        logLine(spdlog::level::err, "[PageViewerSession::subscribePage] Page view refused : {0}",
                e.what());
    }
    if (usableView) {
        pageDataEvent(page);
    }
    // Comes after the page data event, whose view may be older than one shown during the wait;
    // firing the transform last leaves the newer view on the page.
    if (editsBeforePage.fill(page.annotations, canvas.lock())) {
        // The view shown before the answer is the newer one.
        pageTransformedEvent(sentPageTransform.scale, sentPageTransform.position);
    } else if (usableView && serverPageRevision == 0) {
        // Taken only while no revision has been heard, because a transform or an answer that
        // carried one is newer knowledge. The revision stays 0, so the first numbered view
        // replaces this one. The plain cast is within range, as usableScale has already accepted
        // the value.
        serverPageTransform = {static_cast<float>(page.scale), narrow(page.position, "position")};
    }
}

}  // namespace ostra::core::whiteboard
