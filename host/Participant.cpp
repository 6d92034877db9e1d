/*
 * Ties a whiteboard facade, its event sink, a document editor and a page-image downloader to one
 * work loop, and turns what they announce into transcript lines. A sharing notice reaches the
 * sink, which opens an editor for the document; the editor's handlers then put watchers on the
 * pages' canvases, and these also record where pointers stand. Editor, facade and pointer
 * positions belong to the loop, so other threads go through onUi, waitUntil or pictures. Teardown
 * has to drop those objects while the loop still runs.
 */
#include "Participant.h"

#include "Describe.h"
#include "whiteboard/annotations/IPointerAnnotation.h"

#include <boost/make_shared.hpp>

#include <chrono>
#include <thread>

namespace host {

using namespace ostra::core::whiteboard;

// The host's sharing notices: a shared document is opened at once, as the
// front end shows what the conference shows.
class Participant::Sink : public IWBEventSink {
public:
    explicit Sink(Participant& participant) : participant_(participant) {}

    void onStartShareDocument(const std::string& documentID, const std::string& publishedPageID) override
    {
        participant_.say("sink: document " + documentID + " is shared" +
                         (publishedPageID.empty() ? "" : ", page " + publishedPageID));
        // A repeated notice for the document already in the editor is only written down; opening
        // it again would replace the editor and subscribe anew.
        if (participant_.editorDocument != documentID) {
            participant_.openEditor(documentID);
        }
    }
    void onWillPublishRecieved(const std::string& documentID) override
    {
        participant_.say("sink: document " + documentID + " will be shared");
    }
    void onUnShareDocument(const std::string& documentID) override
    {
        participant_.say("sink: document " + documentID + " is no longer shared");
    }

private:
    Participant& participant_;
};

Participant::Participant(std::string name, Transcript& transcript, std::filesystem::path folder, std::string proxy)
    : name(std::move(name)), transcript_(transcript), folder_(std::move(folder))
{
    // Takes folder_ and not folder, which the initializer list has moved from.
    downloader_ = boost::make_shared<HttpDownloader>(
        ui_, folder_, [this](const std::string& line) { say(line); }, std::move(proxy));
    // The loop is the core's dispatcher; the shared pointer must not delete it.
    const boost::shared_ptr<ostra::core::utils::IDispatcher> dispatcher(&ui_, [](auto*) {});
    // Runs on the loop and returns when done, so a constructed participant has its facade
    // connected; an exception in here comes out of the constructor.
    onUi([&] {
        client = WhiteboardClient::createInstance(dispatcher);
        client->setDownloader(downloader_);
        sink_ = boost::make_shared<Sink>(*this);
        client->setEventSink(sink_);
        connectEvents();
    });
}

Participant::~Participant()
{
    // Must come before ui_.stop(): a stopped loop drops work handed to it, and the objects would
    // then be destroyed on the calling thread. A release called earlier does no harm, as resetting
    // empty pointers does nothing.
    release();
    onUi([this] { sink_.reset(); });
    downloader_->stop();
    ui_.stop();
}

void Participant::release()
{
    onUi([this] {
        editor.reset();
        client.reset();
    });
}

// Tests the condition once at least, then about every 10 ms until the deadline. Between two tests
// the loop is free for the work that may make the condition true, so call this from another
// thread: on the loop itself the sleep would hold that work up. On a stopped loop the test does
// not run and the answer is false.
bool Participant::waitUntil(const std::function<bool()>& condition, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    bool held = false;
    onUi([&] { held = condition(); });
    while (!held && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        onUi([&] { held = condition(); });
    }
    return held;
}

WhiteboardClient::ResultCallback Participant::result(const std::string& what)
{
    return boost::make_shared<std::function<void(bool)>>(
        [this, what](bool success) { say(what + ": " + (success ? "true" : "false")); });
}

// The handlers capture this, and their connections are not kept; release lets the facade go while
// the participant is still there.
void Participant::connectEvents()
{
    auto& c = *client;
    c.noticeDocumentListEvent().connect([this](auto storage) { say("document list: " + describeList(storage)); });
    c.noticeDocumentCreatedEvent().connect([this](const std::string& id) {
        say("document created: " + id);
        // As the front end does: a document this participant uploaded is opened.
        client->openDocumentRequest(result("open " + id), id);
    });
    c.noticeDocumentCreationFailedEvent().connect([this](auto, const std::string& reason, const std::string& title) {
        say("document creation failed: \"" + title + "\", " + reason);
    });
    c.willOpenDocumentRecieveEvent().connect([this](const std::string& origin, const std::string& created) {
        say("document " + origin + " will open as " + created);
    });
    c.openDocumentEvent().connect([this](auto storage) { say("document opened; list: " + describeList(storage)); });
    c.deleteDocumentEvent().connect([this](auto storage) { say("document deleted; list: " + describeList(storage)); });
    c.becomePublisherEvent().connect([this] { say("this participant is the publisher now"); });
    c.disconnectToLiveServerEvent().connect([this](const std::string& reason) {
        say("disconnected from the live server" + (reason.empty() ? std::string() : ": " + reason));
    });
    c.connectFailedToLiveServerEvent().connect([this](const std::string& reason) {
        say("connecting to the live server failed" + (reason.empty() ? std::string() : ": " + reason));
    });
    c.hotDocumentListUpdateEvent().connect([this](auto storage) { say("list updated: " + describeList(storage)); });
}

void Participant::openEditor(const std::string& documentID)
{
    editor = client->createDocumentEditor(downloader_);
    editorDocument = documentID;
    // A plain pointer for the handler below: a shared one would let the editor's own handler keep
    // the editor alive, and the member may point to a later editor by then.
    auto* shown = editor.get();
    editor->initialize();
    editor->setCompletedInitializationProcessHandler(
        [this, shown](boost::shared_ptr<IPageEditor> page, std::uint32_t pageCount) {
            say("document " + editorDocument + " open with " + std::to_string(pageCount) + " page(s), showing " +
                (page ? page->getID() : std::string("none")));
            // Pages present now get their watchers here, later ones through onPageAdded.
            for (const auto& each : shown->getPageEditors()) {
                watchPage(each);
            }
        });
    editor->onChangePage().connect([this](boost::shared_ptr<IPageEditor> page) {
        say("now on page " + (page ? page->getID() : std::string("none")));
    });
    editor->onPageAdded().connect([this](const boost::shared_ptr<IPageEditor>& page) {
        say("page added: " + page->getID());
        watchPage(page);
    });
    editor->onPageRemoved().connect([this](const std::string&, const std::vector<std::string>& pages) {
        for (const auto& id : pages) {
            say("page removed: " + id);
        }
    });
    // Comes last, so that the handlers above are in place for what the subscription brings.
    editor->subscribe(documentID);
}

void Participant::watchPage(const boost::shared_ptr<IPageEditor>& page)
{
    // Copied into the handlers as text, so they need not hold the page.
    const std::string where = "page " + page->getID();
    const auto canvas = page->getCanvas();
    canvas->onAddAnnotation().connect(
        [this, where](auto annotation) { say("sees on " + where + ": + " + describeAnnotation(annotation)); });
    canvas->onRemoveAnnotation().connect(
        [this, where](auto annotation) { say("sees on " + where + ": - " + describeAnnotation(annotation)); });
    const auto overlay = page->getOverlayCanvas();
    overlay->onAddAnnotation().connect([this, where](boost::shared_ptr<IEditAnnotation> annotation) {
        say("sees on the pointer layer of " + where + ": + " + describeAnnotation(annotation));
        // Other annotations on this layer are written down, but their positions are not followed.
        const auto pointer = boost::dynamic_pointer_cast<IPointerAnnotation>(annotation);
        if (!pointer) {
            return;
        }
        // The handler takes the ID and not the pointer, which would otherwise hold itself through
        // its own onMove.
        const std::string id = pointer->getID();
        // The starting position is stored at once, as onMove tells later ones only.
        pointers[id] = pointer->getCurrent();
        pointer->onMove().connect([this, id](WBFloatPoint at) {
            pointers[id] = at;
            say("sees pointer " + id + " move to (" + svg::number(at.x) + ", " + svg::number(at.y) + ")");
        });
    });
    overlay->onRemoveAnnotation().connect([this, where](boost::shared_ptr<IEditAnnotation> annotation) {
        say("sees on the pointer layer of " + where + ": - " + describeAnnotation(annotation));
        // For an ID that was not recorded, erase does nothing.
        pointers.erase(annotation->getID());
    });
    page->getBackgroundCanvas()->onAddAnnotation().connect([this, where](auto) { say(where + " has its background"); });
}

boost::shared_ptr<IPageEditor> Participant::currentPage()
{
    if (!editor || editor->getPageEditors().empty()) {
        return {};
    }
    const auto& pages = editor->getPageEditors();
    const auto number = editor->getCurrentPageNumber();
    // The page number is used as an index from 0: with 3 pages, 2 is the last page and 3 gives an
    // empty pointer.
    return number < pages.size() ? pages[number] : boost::shared_ptr<IPageEditor>();
}

std::vector<PagePicture> Participant::pictures()
{
    // Filled by reference from the loop, as onUi returns after the work is done; without an editor
    // the list stays empty.
    std::vector<PagePicture> all;
    onUi([&] {
        if (editor) {
            for (const auto& page : editor->getPageEditors()) {
                all.push_back(picturePage(*page, folder_, pointers));
                all.back().title = name + ": " + editorDocument + ", page " + page->getID();
            }
        }
    });
    return all;
}

}  // namespace host
