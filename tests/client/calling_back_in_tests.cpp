// Every exported operation that runs host code before it returns, walked with
// a host that calls back in from inside, against the conference peer: it lets
// go of the object, of its owner, replaces what it hears with, changes the
// object's state or throws. The call returns normally, a release takes effect
// as it returns, a replacement hears the next call and nothing is called on
// what was released.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/weak_ptr.hpp>
#include <cctype>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FacadeFixture.h"
#include "testing/LogCapture.h"
#include "testing/PortalPeer.h"
#include "testing/SampleAnnotations.h"
#include "testing/TempFolder.h"
#include "whiteboard/annotations/IEditableTextAnnotation.h"
#include "whiteboard/annotations/IFreehandAnnotation.h"
#include "whiteboard/annotations/IShapeToolAnnotation.h"
#include "whiteboard/documents/DocumentEditor.h"
#include "whiteboard/documents/IColdDocumentItem.h"
#include "whiteboard/documents/IColdThumbnail.h"
#include "whiteboard/documents/IHotDocumentItem.h"
#include "whiteboard/documents/IHotThumbnail.h"

namespace facade_tests {
namespace {

using namespace ostra::core::whiteboard;
using ostra::testing::ConferenceMode;
using ostra::testing::LivePeer;
using ostra::testing::LogCapture;
using ostra::testing::PortalPeer;

// What the operation belongs to: (a) lets go of it, (b) of its owner. An
// item or thumbnail of the facade's lists is the host's last reference only
// once the facade is gone too.
enum class Level { Annotation, Canvas, Page, Editor, Facade, Item };

// What the host does from inside.
enum class Act { ReleaseObject, ReleaseOwner, Replace, ChangeState, Throw };

// Declared ahead because the two types need each other: an Entry's functions take the fixture by
// reference, and the fixture's parameter type contains an Entry. A reference in a std::function
// signature is content with the incomplete type.
class CallingBackInTest;
using HostCode = std::function<void()>;

// One row of the inventory. The test runs its functions in a fixed order: arrange on the test
// thread, then prepare, hear and provoke on the user-interface thread. The Replace act runs hear a
// second time from inside the host's code and provoke a second time afterwards, so both must work
// when repeated. Rows are copied into the test parameters, so their functions capture what they
// need by value and reach the changing state through the fixture they are given.
struct Entry {
    // Both names are plain pointers that are not copied, so they must be string literals or
    // otherwise outlive the test run.
    const char* operation = "";
    // Goes into the journal lines and into the thrown message that the test later looks for in the
    // log, so it identifies the case there as well as in the test's name.
    const char* event = "";
    // Picks which references the release acts drop, which weak pointer tells whether the thing is
    // gone, and what ChangeState does. A wrong level would make the case watch an object that the
    // host did not let go of.
    Level level = Level::Page;
    // Whether the event comes before the operation returns, or from the
    // server's answer to it.
    bool withinTheCall = true;
    // Puts the object where the operation has something to do.
    std::function<void(CallingBackInTest&)> prepare;
    // Hands the host's code to the event (its connection) or sets it as the
    // stored callback (an empty connection).
    std::function<boost::signals2::connection(CallingBackInTest&, HostCode)> hear;
    // Calls the operation, through what the host holds.
    std::function<void(CallingBackInTest&)> provoke;
    // Whether the running call uses the object after the host's code: one
    // that it does not use goes at once, as an owner does.
    bool objectInUse = true;
    // The same for the owner: the facade's own answers hold the facade.
    bool ownerInUse = false;
    // Off the user-interface thread before the case, for what takes a wait
    // there (the portal peer, a list from it).
    std::function<void(CallingBackInTest&)> arrange;
};

// Forwards each share call to the host's code.
class ShareSink : public IWBEventSink {
public:
    // The three calls share one piece of code, so the sink does not tell which of them came. An
    // entry has to provoke the one that its event names.
    explicit ShareSink(HostCode code) : code_(std::move(code)) {}
    void onStartShareDocument(const std::string&, const std::string&) override { code_(); }
    void onWillPublishRecieved(const std::string&) override { code_(); }
    void onUnShareDocument(const std::string&) override { code_(); }

private:
    // Lives inside the sink. When the Replace act installs another sink, the host drops its
    // reference to this one while this very function is still running, so whoever is calling the
    // sink has to hold it until the call is over.
    HostCode code_;
};

// The documents, d3's page with an image to download.
std::string withImage(std::string documents)
{
    // The whole object is matched, closing brace included, and the first occurrence is replaced.
    // Should the sample documents stop containing exactly this text, find gives npos and replace
    // throws std::out_of_range while the fixture is being built, rather than leaving the download
    // entries waiting for an image that is not there.
    const std::string page = R"({"id":"o1"})";
    return documents.replace(
        documents.find(page), page.size(),
        R"({"id":"o1","background":"https://portal/o1.png","contentType":"image/png"})");
}

// Holds the host's strong references, weak pointers that tell when the released things are really
// gone, and the journal that the host's code writes. Members are destroyed in reverse order of
// declaration, so what the facade may still use as it goes, such as the peers, the log and
// resultCode, has to stay declared above alice.
class CallingBackInTest : public ::testing::TestWithParam<std::tuple<Entry, Act>> {
public:
    // Alice has d1 open in an editor of her facade, on p1; she holds the
    // only references to both.
    void SetUp() override
    {
        alice.join(peer);
        alice.onUi([&] {
            editor = alice.client->createDocumentEditor({});
            editor->initialize();
            // Set before the subscription, so that the server's answer cannot come before there is
            // a handler to note it.
            editor->setCompletedInitializationProcessHandler(
                [this](boost::shared_ptr<IPageEditor>, std::uint32_t) { opened = true; });
            editor->subscribe(std::string("d1"));
        });
        // Waits from the test thread: the answer needs the user-interface thread free to be
        // handled.
        ASSERT_TRUE(waitOnUi([&] { return opened; }));
        alice.onUi([&] {
            // Cleared because entries subscribe again, and the handler of this set-up has no part
            // in what they hear. One entry installs its own handler in the same place.
            editor->setCompletedInitializationProcessHandler({});
            page = editor->getPageEditors().front();
            // Taken while the host still holds the strong references. From here on these weak
            // pointers, not the strong ones, answer whether an object is gone.
            weakFacade = alice.client;
            weakEditor = editor;
            weakPage = page;
        });
    }

    void TearDown() override
    {
        // The references go on the user-interface thread and before the facade's host does. This
        // also runs when SetUp stopped early or the case has let go of things already, where
        // resetting an empty pointer does nothing.
        alice.onUi([&] {
            sink.reset();
            annotation.reset();
            canvas.reset();
            item.reset();
            hotThumbnail.reset();
            coldThumbnail.reset();
            page.reset();
            editor.reset();
        });
    }

    // Asks the condition on the user-interface thread and sleeps on the caller's, up to 2000 times
    // 5 ms, so a condition that is not met costs at least ten seconds before the answer is false.
    // Call it from the test thread: the pauses are what let the user-interface thread do the work
    // waited for. The condition runs repeatedly, and one caller uses it to assign a flag as well.
    bool waitOnUi(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 2000; ++i) {
            bool met = false;
            // The local is captured by reference and read on the next line, which relies on onUi
            // coming back only after the function has run.
            alice.onUi([&] { met = condition(); });
            if (met) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // A callback of the facade that runs whatever the host's current code is.
    WhiteboardClient::ResultCallback toResult()
    {
        // The host's code is looked up when the answer arrives, not when the callback is made. A
        // request already under way therefore runs whatever resultCode holds by then, a
        // replacement included.
        return boost::make_shared<std::function<void(bool)>>([this](bool) {
            // Copied before it runs, because the code may assign resultCode from inside (the
            // Replace act does) and would otherwise destroy the closure that is executing.
            const HostCode code = resultCode;
            // Empty is normal here: changeState closes the connection with this callback even in
            // cases whose host code is connected to a signal, and then there is nothing to run.
            if (code) {
                code();
            }
        });
    }

    // An upload's callback of the facade that runs the host's current code.
    WhiteboardClient::UploadCallback toUpload()
    {
        // The id, title and outcome are dropped, so a stored upload and a refused one look the
        // same to the host's code. What sets them apart is the answer that the entry gives the
        // portal peer.
        return boost::make_shared<std::function<void(std::string, std::string, bool, std::string)>>(
            [this](const std::string&, const std::string&, bool, const std::string&) {
                // A copy for the same reason as in toResult: the code may replace resultCode while
                // it runs.
                const HostCode code = resultCode;
                if (code) {
                    code();
                }
            });
    }

    // A scale the page does not have yet, and a wheel step that moves it.
    float nextScale() { return (++steps % 2) ? 2.0F : 3.0F; }
    // Shares the counter with the other alternating helpers, so the sign depends on what counted
    // before. From zero the steps go +40, -40, +40; after one typed() the first step is -40.
    // Either way two neighbouring steps differ, which lets a repeated provoke move something
    // again.
    WBFloatPoint nextStep()
    {
        return (++steps % 2) ? WBFloatPoint{40, 40} : WBFloatPoint{-40, -40};
    }

    // The tool's drawing under way, on the temporary layer.
    void press(WhiteboardToolType_tag tool)
    {
        // Leaves the button down: without a mouseUp the annotation stays on the temporary layer,
        // where drawn() picks it up.
        editor->setTool(tool);
        editor->mouseDown({10, 10}, 0);
    }

    // Takes the newest annotation of the temporary layer. There must be one, since back() on an
    // empty list is undefined, and it must be of the requested type, since the cast otherwise
    // gives null and the callers use the result unchecked. It also needs the page, so it does not
    // work once the host has let go of that.
    template <typename Annotation>
    boost::shared_ptr<Annotation> drawn()
    {
        return boost::dynamic_pointer_cast<Annotation>(
            page->getTempCanvas()->getAnnotations().back());
    }

    // A complete drawing: pressed at 10,10, dragged by 5,5 and released at the point reached,
    // 15,15. It picks its own tool, so it works whichever tool was set before.
    void stroke()
    {
        editor->setTool(WB_TOOL_TYPE_FREE_HAND_DRAW);
        editor->mouseDown({10, 10}, 0);
        editor->mouseDraggedDelta({5, 5}, 0);
        editor->mouseUp({15, 15}, 0);
    }

    // A text typed at a new point, on the temporary layer.
    boost::shared_ptr<IEditableTextAnnotation> typed()
    {
        // Counting steps gives 21,20 for the first text, 22,20 for the next. The text tool must
        // already be set, as this does not choose one, and the count also shifts what the other
        // alternating helpers give next.
        const WBFloatPoint at{20.0F + static_cast<float>(++steps), 20};
        editor->mouseDown(at, 0);
        editor->mouseUp(at, 0);
        const auto text = drawn<IEditableTextAnnotation>();
        text->setText("hello");
        return text;
    }

    // The facade's listed item of the document, held by the host.
    void holdItem(const std::string& documentID)
    {
        // Runs through the whole list, so the last match would win. Without a match item stays as
        // it was, which is empty in a fresh fixture, and the entries then have nothing valid to
        // call.
        const auto list = alice.client->getHotDocumentDataStorage()->getDocumentList();
        for (const auto& listed : *list) {
            if (listed->getDocumentID().str() == documentID) {
                item = listed;
            }
        }
        // Lets released() follow the item. Taking a thumbnail later points this at the thumbnail
        // instead.
        weakItem = item;
    }

    // Connects the facade to a portal peer that answers each action as given.
    void withPortal(const std::vector<std::pair<std::string, std::string>>& answers)
    {
        // Called on the test thread, with only the facade's own calls handed to the user-interface
        // thread. The answers are in place before the facade connects, so its first request
        // already finds them.
        portal = std::make_unique<PortalPeer>();
        for (const auto& answer : answers) {
            portal->answerJson(answer.first, answer.second);
        }
        // The stream is a temporary that is closed at the end of this statement, so the file is
        // complete on disk before an upload opens it.
        std::ofstream(folder.file("deck.pdf")) << "%PDF-1.4 one page";
        alice.onUi([&] {
            alice.client->connectToPotalServer(portal->url(), "conf1", "portal-token");
            alice.client->setDownloader(downloader);
        });
    }

    // A page goes with its editor, which holds it too.
    void releaseObject(Level level)
    {
        // A text, stroke or shape held alone has no other holder, so its one reference is enough
        // and the editor stays usable.
        if (level == Level::Annotation) {
            annotation.reset();
            return;
        }
        // No return here on purpose of the flow below: after the item and its thumbnails the
        // facade is dropped too, since its list would otherwise keep the item alive.
        if (level == Level::Item) {
            item.reset();
            hotThumbnail.reset();
            coldThumbnail.reset();
        }
        if (level == Level::Facade || level == Level::Item) {
            alice.client.reset();
            return;
        }
        // Canvas, Page and Editor cases come here and drop the same three references. Dropping the
        // canvas or page alone would leave it held by the editor, and its weak pointer would not
        // expire.
        canvas.reset();
        page.reset();
        editor.reset();
    }

    // The host keeps the object itself.
    void releaseOwner(Level level)
    {
        // Goes one step up from the object: page and editor for a canvas or annotation, the editor
        // for a page, the facade for an editor or item. A Facade case has no owner and is not
        // combined with this act.
        if (level == Level::Canvas || level == Level::Annotation) {
            page.reset();
            editor.reset();
        } else if (level == Level::Page) {
            editor.reset();
        } else {
            alice.client.reset();
        }
    }

    // Has to mirror releaseObject and releaseOwner: it asks the weak pointer of what they dropped.
    // A weak pointer that was not set counts as expired, so a case that forgot to fill weakCanvas,
    // weakAnnotation or weakItem would be reported as gone without having been checked.
    bool released(Level level, Act act) const
    {
        if (act == Act::ReleaseObject) {
            return level == Level::Annotation ? weakAnnotation.expired()
                   : level == Level::Canvas   ? weakCanvas.expired()
                   : level == Level::Page   ? weakPage.expired()
                   : level == Level::Editor ? weakEditor.expired()
                   : level == Level::Item   ? weakItem.expired()
                                            : weakFacade.expired();
        }
        return level == Level::Canvas || level == Level::Annotation ? weakPage.expired()
               : level == Level::Page ? weakEditor.expired()
                                      : weakFacade.expired();
    }

    void changeState(Level level)
    {
        // Closes the connection from inside one of the facade's own callbacks. If the case's code
        // sits in resultCode, the close may run it once more, which the journal records as
        // "again".
        if (level == Level::Facade) {
            alice.client->closeWhiteboardConnection(toResult());
            return;
        }
        // The thumbnail is asked again, the item put back in standby.
        if (level == Level::Item) {
            // The cold thumbnail is tried first and the item last, because a hot thumbnail's case
            // holds its item as well and would otherwise change the item's state instead.
            if (coldThumbnail) {
                coldThumbnail->getThumbnail();
            } else if (hotThumbnail) {
                hotThumbnail->getThumbnail();
            } else {
                // With an item that is just being set to PUBLISH this nests one change in another:
                // the inner STANDBY comes second, and the test checks at the end that it is the
                // state that stays.
                item->setState(WB_HOT_DOCUMENT_STATE_STANDBY);
            }
            return;
        }
        // Switches the tool and opens another document while the editor, page or canvas is still
        // in the middle of a call. The tool is what the test later reads back.
        editor->setTool(WB_TOOL_TYPE_TEXT);
        editor->subscribe(std::string("d2"));
    }

    // Runs the host's current code for each page image, and completes none.
    struct ToHostCode : Downloader {
        // Keeps a reference, not a copy, so that code put into resultCode after the downloader was
        // made is still the code that runs. The fixture's resultCode therefore has to outlive the
        // downloader's users.
        explicit ToHostCode(const HostCode& code) : code(code) {}
        // The completion function is dropped, so no image arrives and nothing follows from the
        // download beyond the host's code itself.
        void download(std::string&, std::string&, std::function<void(std::string&)>) override
        {
            // Copied because the code may assign the very function that the reference names.
            const HostCode now = code;
            if (now) {
                now();
            }
        }
        const HostCode& code;
    };

    // Declared first so that it is destroyed last and still captures what the rest logs on its way
    // out.
    LogCapture log;
    LivePeer peer;
    ConferenceMode conference{peer, withImage(kDocuments)};
    // Only for the entries that the portal answers.
    std::unique_ptr<PortalPeer> portal;
    ostra::testing::TempFolder folder;
    // The place for host code that is not connected to a signal: result, upload and list callbacks
    // and the downloader read it when they are called. Assigning it is how such code is replaced.
    HostCode resultCode;
    const boost::shared_ptr<Downloader> downloader = boost::make_shared<ToHostCode>(resultCode);
    boost::shared_ptr<IDocumentEditor> editor;
    boost::shared_ptr<IPageEditor> page;
    // The strong reference that keeps the sink alive, since the facade's is weak. Resetting it
    // silences the share calls.
    boost::shared_ptr<IWBEventSink> sink;
    boost::shared_ptr<IViewerCanvas> canvas;
    // Held by the host alone, its tool gone.
    boost::shared_ptr<IEditAnnotation> annotation;
    boost::shared_ptr<IHotDocumentItem> item;
    boost::shared_ptr<IHotThumbnail> hotThumbnail;
    boost::shared_ptr<IColdThumbnail> coldThumbnail;
    boost::weak_ptr<WhiteboardClient> weakFacade;
    boost::weak_ptr<IDocumentEditor> weakEditor;
    boost::weak_ptr<IPageEditor> weakPage;
    boost::weak_ptr<IViewerCanvas> weakCanvas;
    boost::weak_ptr<IEditAnnotation> weakAnnotation;
    // The item or thumbnail of the case.
    boost::weak_ptr<void> weakItem;
    // The peer's, this client's among them.
    int connections = 1;
    // Set by the handler that SetUp installs and polled on the same user-interface thread.
    bool opened = false;
    // Makes successive calls differ, so that a second provoke is again a change worth an event. It
    // is shared by the helpers, so the first value that an entry sees depends on what its prepare
    // has counted.
    int steps = 0;
    // User-interface thread only.
    std::vector<std::string> journal;
    // The case's own connection, disconnected by the Replace act. It stays empty for stored
    // callbacks, where disconnecting does nothing and setting the next callback does the
    // replacing. Being connected is also how the test knows that a second slot can be added.
    boost::signals2::connection heard;
    // Set by the host's code after its release. It stays false when the code throws, because the
    // throw skips the assignment.
    bool letGo = false;
    // Once what was released is gone.
    bool over = false;
    // Goes first, and with it whatever could still call the host.
    FacadeHost alice{"alice"};
};

// Found by the test framework through the argument's namespace when it prints a parameter. Without
// it a failure would show the bytes of the structure.
void PrintTo(const Entry& entry, std::ostream* out)
{
    *out << entry.operation << " / " << entry.event;
}

// The page's layers as the host reaches them, and the canvas it holds.
using Layer = boost::shared_ptr<IViewerCanvas> (*)(CallingBackInTest&);
// These are functions rather than stored canvases because the table is built without a fixture:
// the layer is looked up when an entry connects. The first four need the page, so they must not be
// called after the host let go of it.
boost::shared_ptr<IViewerCanvas> pageCanvas(CallingBackInTest& t) { return t.page->getCanvas(); }
boost::shared_ptr<IViewerCanvas> tempCanvas(CallingBackInTest& t) { return t.page->getTempCanvas(); }
boost::shared_ptr<IViewerCanvas> overlayCanvas(CallingBackInTest& t) { return t.page->getOverlayCanvas(); }
boost::shared_ptr<IViewerCanvas> overlayTempCanvas(CallingBackInTest& t)
{
    return t.page->getOverlayTempCanvas();
}
// Reads what holdCanvas stored, so entries that use it have that as their prepare. It keeps
// working in a case that has dropped the page and editor.
boost::shared_ptr<IViewerCanvas> heldCanvas(CallingBackInTest& t) { return t.canvas; }

// Hands the host's code to a layer's additions or removals.
auto onLayer(Layer layer, IViewerCanvas::AnnotationEvent& (IViewerCanvas::*event)())
{
    // Captures two plain pointers, one to the function that finds the layer and one to the member
    // that gives the signal. For example pageCanvas with onAddAnnotation connects to additions on
    // the page's own layer. The annotation passed by the signal is not kept, so the slot does not
    // prolong its life.
    return [layer, event](CallingBackInTest& t, HostCode code) {
        return ((*layer(t)).*event)().connect(
            [code](boost::shared_ptr<IEditAnnotation>) { code(); });
    };
}

Entry within(const char* operation, const char* event, Level level,
             decltype(Entry::prepare) prepare, decltype(Entry::hear) hear,
             decltype(Entry::provoke) provoke)
{
    // Starts from the defaults of Entry: the running call uses the object but not its owner, and
    // nothing needs arranging. Entries that differ change the returned copy.
    Entry entry;
    entry.operation = operation;
    entry.event = event;
    entry.level = level;
    entry.withinTheCall = true;
    entry.prepare = std::move(prepare);
    entry.hear = std::move(hear);
    entry.provoke = std::move(provoke);
    return entry;
}

Entry answered(const char* operation, const char* event, Level level, decltype(Entry::hear) hear,
               decltype(Entry::provoke) provoke)
{
    // Gives an empty prepare, so an entry that needs one has to set it on the result. Clearing
    // withinTheCall afterwards means that no "returned" line is expected, as the event comes at a
    // time of the server's or portal's choosing.
    Entry entry = within(
        operation, event, level, [](CallingBackInTest&) {}, std::move(hear), std::move(provoke));
    entry.withinTheCall = false;
    return entry;
}

// A function that does nothing rather than an empty one: the test calls prepare without asking,
// and calling an empty std::function throws.
void nothing(CallingBackInTest&) {}

// The page's canvas, held by the host.
void holdCanvas(CallingBackInTest& t)
{
    // The host keeps the canvas beside the page, which lets a case drop page and editor and still
    // call the canvas.
    t.canvas = t.page->getCanvas();
    t.weakCanvas = t.canvas;
}

// An entry whose running call does not use the editor or page that the host
// lets go of: a text's operations end a tool that the tool calls keep; the
// server's relay reaches the canvas and the page's viewer, which the page's
// session holds for the call.
Entry objectUnused(Entry entry)
{
    // Changes one expectation: when the host lets go of the object, it must be gone before the
    // host's code ends, not merely when the operation returns.
    entry.objectInUse = false;
    return entry;
}

// A removal of this client's takes the stroke off the page when the server
// has answered it: each call draws the stroke that it removes.
Entry removal(const char* operation, void (*remove)(CallingBackInTest&))
{
    // Listens to the page's own layer, where a finished stroke lies, not to the temporary one. The
    // function that removes is a plain pointer, so only lambdas without captures can be given.
    return objectUnused(answered(
        operation, "IViewerCanvas::onRemoveAnnotation", Level::Page,
        onLayer(pageCanvas, &IViewerCanvas::onRemoveAnnotation),
        [remove](CallingBackInTest& t) {
            // Drawing again on each call leaves the second provoke of the Replace act with
            // something to remove.
            t.stroke();
            remove(t);
        }));
}

// An empty connection reports that it is not connected and ignores disconnect, so the test can
// treat stored callbacks and signals alike.
boost::signals2::connection none() { return {}; }

// The host's sink, which the facade holds weakly; another replaces it.
boost::signals2::connection toSink(CallingBackInTest& t, HostCode code)
{
    // Stored in the fixture first: a sink held by a local alone would be gone when this function
    // ends, and the facade's weak reference with it. Overwriting the field drops the host's hold
    // on the previous sink, even in the middle of that sink's own call.
    t.sink = boost::make_shared<ShareSink>(std::move(code));
    t.alice.client->setEventSink(t.sink);
    return none();
}

// Each time another document, so that each share is news.
void share(CallingBackInTest& t)
{
    // From a count of zero the first call shares d2 and the second d3. The empty callback keeps
    // the result out of the journal, which should show the sink or event alone.
    t.alice.client->startShareDocumentRequest({}, (++t.steps % 2) ? "d2" : "d3");
}

// So that the page can scroll.
void zoomed(CallingBackInTest& t) { t.page->changeScale(4); }

// Connects through the page even for operations called on the editor, since the page is where the
// signal is. In such a case both are in use during the call.
boost::signals2::connection onScale(CallingBackInTest& t, HostCode code)
{
    return t.page->onChangeScale().connect([code](float) { code(); });
}

// Needs a shape under way on the temporary layer, so a press with the shape tool has to come
// first.
boost::signals2::connection onResized(CallingBackInTest& t, HostCode code)
{
    return t.drawn<IShapeToolAnnotation>()->onResized().connect([code](WBFloatPoint) { code(); });
}

boost::signals2::connection onTransform(CallingBackInTest& t, HostCode code)
{
    return t.page->onChangeTransform().connect([code](WBFloatPoint) { code(); });
}

constexpr const char* kAdd = "action_add_document";
constexpr const char* kList = "action_get_personal_document_list";
constexpr const char* kData = "action_get_document_Data";

// Both arguments are pasted in as raw JSON, so a string value must bring its own quotes.
// portalAnswer("200", "[]") gives
// {"result":"OK","detail":{"status":200,"description":"d"},"data":[]}.
std::string portalAnswer(const std::string& status, const std::string& data)
{
    return R"({"result":"OK","detail":{"status":)" + status + R"(,"description":"d"},"data":)" +
           data + "}";
}

// The server's list, d1 published.
const std::string kDocumentList =
    R"({"event":"noticeDocumentList","data":{"documents":[{"documentID":"d1","title":"Deck"},)"
    R"({"documentID":"d2","title":"Notes"}],"published":{"documentID":"d1"}}})";

// An answer that arrives but says no, with no data field at all, as opposed to a portal that does
// not answer.
const std::string kRefused = R"({"result":"NG","detail":{"status":415,"description":"type"}})";
const std::string kAdded = portalAnswer("200", R"({"id":"up1","title":"Deck"})");

// The portal's answer to an upload, as the host's code hears it.
Entry uploadAnswer(const char* event, const std::string& answer)
{
    // Shared by the upload entries, some of which then replace the hear, provoke or arrange that
    // it fills in.
    Entry entry = answered(
        "WhiteboardClient::documentUploadRequest", event, Level::Facade,
        [](CallingBackInTest& t, HostCode code) {
            t.resultCode = std::move(code);
            return none();
        },
        [](CallingBackInTest& t) {
            // The path names the file that withPortal writes, so arrange must have run before
            // this.
            t.alice.client->documentUploadRequest(t.toUpload(), "deck.pdf",
                                                  t.folder.file("deck.pdf"));
        });
    // The answer is captured by value because arrange runs long after this function has returned.
    entry.arrange = [answer](CallingBackInTest& t) { t.withPortal({{kAdd, answer}}); };
    entry.ownerInUse = true;
    return entry;
}

// A list of the facade's without an upload in progress.
bool settled(const boost::shared_ptr<IHotDocumentDataStorage>& storage)
{
    // An empty list counts as settled, since none_of holds for an empty range.
    const auto list = storage->getDocumentList();
    return std::none_of(list->begin(), list->end(),
                        [](const boost::shared_ptr<IHotDocumentItem>& listed) {
                            return listed->getState() == WB_HOT_DOCUMENT_STATE_UPLOADING;
                        });
}

// An answer of the live server that names no request of this client's.
Entry fromServer(const char* event, decltype(Entry::hear) hear, std::string text)
{
    // Here provoke is the peer speaking first: the facade has no operation running, and the text
    // is sent again unchanged on a second provoke.
    return answered("the live server's own event", event, Level::Facade, std::move(hear),
                    [text](CallingBackInTest& t) { t.peer.sendText(text); });
}

// A result callback of the facade, set for the operation.
boost::signals2::connection toResultCode(CallingBackInTest& t, HostCode code)
{
    // Enough to install and to replace. The callbacks run a copy, so assigning from inside the
    // running code leaves that code intact.
    t.resultCode = std::move(code);
    return none();
}

// Takes the member that gives the signal, and connects a slot that accepts whatever arguments
// come, so one helper serves events with different signatures.
template <typename Event>
auto onEvent(Event& (WhiteboardClient::*event)())
{
    // The facade is read when the entry connects, not when the table is built.
    return [event](CallingBackInTest& t, HostCode code) {
        return ((*t.alice.client).*event)().connect([code](const auto&...) { code(); });
    };
}

// A new connection each time after the first, which the server then closes.
void closeFromServer(CallingBackInTest& t)
{
    // The first call finds the connection of SetUp and just closes it. The second, made for a
    // replacement, reconnects, raises connections from 1 to 2 and waits until the peer has counted
    // that many. Without the wait the close could come before the new connection exists.
    if (t.steps++ > 0) {
        t.alice.client->reconnectToLiveServer();
        t.peer.waitFor("connections", ++t.connections);
    }
    t.peer.closeConnection(1001, "going away");
}

// The cold list fetched from the portal, whose items' thumbnails the
// portal answers.
void coldList(CallingBackInTest& t)
{
    // Meant as an arrange: it waits, so it must run on the test thread. One answer serves the
    // request for the list and the other the request for a document's data, and both describe the
    // same document c1, whose summary page names the image to download.
    t.withPortal(
        {{kList,
          portalAnswer("200", R"([{"title":"Deck","id":"c1","owner":"alice","isOwner":"true",)"
                              R"("isPublic":"false","timestamp":"12"}])")},
         {kData,
          portalAnswer("200",
                       R"({"document":{"id":"c1","title":"Deck","pageSummary":[{"id":"p1",)"
                       R"("content":"https://portal/c1.png","size":{"w":800,"h":600},)"
                       R"("contentType":"image/png"}]},)"
                       R"("pages":[{"id":"p1","background":"","contentType":"image/png","memo":"",)"
                       R"("size":{"w":800,"h":600},"annotations":[]}]})")}});
    bool listed = false;
    t.alice.onUi([&] {
        // This callback is the helper's own and does not touch the journal, so fetching the list
        // is not taken for the event of the case.
        t.alice.client->updateColdDocumentList(
            boost::make_shared<
                std::function<void(boost::shared_ptr<IColdDocumentDataStorage>, bool)>>(
                [&listed](boost::shared_ptr<IColdDocumentDataStorage>, bool) { listed = true; }));
    });
    // A failed assertion leaves this function only. The test calls arrange inside
    // ASSERT_NO_FATAL_FAILURE, which is what then ends the case instead of going on without a
    // list.
    ASSERT_TRUE(t.waitOnUi([&] { return listed; }));
}

// A new thumbnail of the held item, held by the host alone.
void holdHotThumbnail(CallingBackInTest& t)
{
    // The item must be held already. Called again it replaces the previous thumbnail, and weakItem
    // follows to the new one, so a release is judged by the thumbnail and not by the item.
    t.hotThumbnail = t.item->getThumbnail();
    t.weakItem = t.hotThumbnail;
}

void holdColdThumbnail(CallingBackInTest& t)
{
    // Uses the first document of the list that coldList fetched; front() on an empty list would be
    // undefined, so that arrange is a precondition.
    t.coldThumbnail =
        t.alice.client->getColdDocumentDataStorage()->getDocumentList()->front()->getThumbnail();
    t.weakItem = t.coldThumbnail;
}

boost::signals2::connection onHotThumbnail(CallingBackInTest& t, HostCode code)
{
    // Page editor and success flag are ignored: an answer with a picture and one without count
    // alike as the event having come.
    return t.hotThumbnail->onGetThumbnail().connect(
        [code](boost::shared_ptr<IPageEditor>, bool) { code(); });
}

boost::signals2::connection onColdThumbnail(CallingBackInTest& t, HostCode code)
{
    return t.coldThumbnail->onGetThumbnail().connect(
        [code](boost::shared_ptr<IPageEditor>, bool) { code(); });
}

boost::signals2::connection onItemState(CallingBackInTest& t, HostCode code)
{
    return t.item->onDocumentStateChanged().connect(
        [code](const WBHotDocumentState_tag&) { code(); });
}

// The host sets the state of an item of its own, d2's.
Entry itemStateSet(const char* event, decltype(Entry::hear) hear)
{
    // From zero the first call sets PUBLISH and the second STANDBY, so the two calls ask for
    // different states. A state set from inside the first notification triggers another, which the
    // journal notes as "again".
    return within(
        "IHotDocumentItem::setState", event, Level::Item,
        [](CallingBackInTest& t) { t.holdItem("d2"); }, std::move(hear),
        [](CallingBackInTest& t) {
            t.item->setState((++t.steps % 2) ? WB_HOT_DOCUMENT_STATE_PUBLISH
                                             : WB_HOT_DOCUMENT_STATE_STANDBY);
        });
}

// The server's answer to a share or unshare sets the state of the item.
Entry itemStateAnswer(const char* operation, const char* documentID,
                      bool (WhiteboardClient::*request)(WhiteboardClient::ResultCallback,
                                                        const std::string&))
{
    // Provokes through the facade but listens on the item, whose state changes when the server has
    // answered. The request's own callback is left empty so that the item's signal is the one
    // source of the journal line.
    Entry entry = answered(operation, "IHotDocumentItem::onDocumentStateChanged", Level::Item,
                           onItemState, [documentID, request](CallingBackInTest& t) {
                               ((*t.alice.client).*request)({}, documentID);
                           });
    // Replaces the prepare that does nothing, which answered() filled in. The item is held before
    // hear connects to it.
    entry.prepare = [documentID](CallingBackInTest& t) { t.holdItem(documentID); };
    // The facade is handling the answer while the item's signal fires, so a host that lets go of
    // the facade inside must see it gone only afterwards.
    entry.ownerInUse = true;
    return entry;
}

// The portal's answer to a personal document's thumbnail.
Entry coldThumbnailAnswer(const char* event, decltype(Entry::hear) hear)
{
    // Depends on both steps below: coldList brings the list on the test thread, and
    // holdColdThumbnail then takes a thumbnail from it on the user-interface thread.
    Entry entry = answered("IColdThumbnail::getThumbnail", event, Level::Item, std::move(hear),
                           [](CallingBackInTest& t) { t.coldThumbnail->getThumbnail(); });
    entry.arrange = coldList;
    entry.prepare = holdColdThumbnail;
    return entry;
}

// The hot documents' thumbnails need one.
void withDownloader(CallingBackInTest& t)
{
    // Used as an arrange, which runs on the test thread, hence the hop to the user-interface
    // thread for the facade's call.
    t.alice.onUi([&] { t.alice.client->setDownloader(t.downloader); });
}


void textTool(CallingBackInTest& t) { t.editor->setTool(WB_TOOL_TYPE_TEXT); }

// Another participant's edit of d1's first page, as the server relays it.
std::string othersEdit(const std::string& type, const std::string& data)
{
    // The data goes inside a JSON array, so it may be one object or several joined by commas, as
    // othersPointer sends.
    return R"({"event":"editOperation","from":"bob","data":{"documentID":"d1","pageID":"p1","type":")" +
           type + R"(","data":[)" + data + "]}}";
}

std::string othersStroke(int number)
{
    // The number makes the id: 1 gives "0_B1". A removal has to name the same number to hit the
    // same stroke.
    return R"({"id":"0_B)" + std::to_string(number) +
           R"(","type":0,"position":{"x":1,"y":2},"size":{"width":3,"height":4},"color":255,)"
           R"("weight":2,"zOrder":1,"revision":1,"data":{"points":[]}})";
}

// What the server relays to the page from another participant.
Entry relayed(const char* event, decltype(Entry::hear) hear, decltype(Entry::provoke) provoke)
{
    // Combines two expectations: there is no "returned" line, and a page and editor let go of
    // inside the event are gone at once.
    return objectUnused(answered("the live server's relay", event, Level::Page, std::move(hear),
                                 std::move(provoke)));
}

// Another participant's stroke, which the server then removes.
void othersRemoval(CallingBackInTest& t)
{
    // One number for both messages, so that the removal names the stroke just added, with revision
    // 2 after its 1. A new number on the next call avoids reusing the id of a stroke already
    // removed.
    const int number = ++t.steps;
    t.peer.sendText(othersEdit("ADD", othersStroke(number)));
    t.peer.sendText(
        othersEdit("REMOVE", R"({"id":"0_B)" + std::to_string(number) + R"(","revision":2})"));
}

// Another participant's pointer, new each time, shown and then moved: each
// message names where it appeared and where it is now.
void othersPointer(CallingBackInTest& t)
{
    // The text is left open after "position": so that two positions can follow it. On the first
    // call the first message carries 1,1 with revision 1, then 1,6 with revision 1; the second
    // carries 1,1 and then 2,6 with revision 2. The revision doubles as the x coordinate, which is
    // what makes the second message a move.
    const std::string id = R"({"id":"3_B)" + std::to_string(++t.steps) +
                           R"(","size":{"width":0,"height":0},"position":)";
    const std::string appeared = id + R"({"x":1,"y":1},"revision":)";
    for (const std::string& revision : {std::string("1"), std::string("2")}) {
        t.peer.sendText(othersEdit("TRANSFORM", appeared + revision + "}," + id + R"({"x":)" +
                                                    revision + R"(,"y":6},"revision":)" + revision +
                                                    "}"));
    }
}

// Another participant's view of the page, newer each time.
void othersTransform(CallingBackInTest& t)
{
    // The first call sends scale 2 with revision 2, the second scale 3 with revision 3. The scale
    // has to differ from the one before for the scale entry to have a change to hear, and the
    // revision has to grow.
    const int number = ++t.steps;
    t.peer.sendText(R"({"event":"pageTransformed","from":"bob","data":{"documentID":"d1",)"
                    R"("pageID":"p1","transform":{"scale":)" +
                    std::string((number % 2) ? "2" : "3") +
                    R"(,"position":{"x":-5,"y":-5},"revision":)" + std::to_string(number + 1) +
                    "}}}");
}

// An editor of the host's that downloads with the host's downloader.
void downloadingEditor(CallingBackInTest& t)
{
    // The page belongs to the editor being replaced and is dropped with it, so that the old editor
    // can go. After this the host has an editor but no page, and the entry must not use helpers
    // that go through the page.
    t.page.reset();
    t.editor = t.alice.client->createDocumentEditor(t.downloader);
    t.editor->initialize();
    // The weak pointer has to follow the new editor, or released() would report on the old one.
    t.weakEditor = t.editor;
}

void pointerTool(CallingBackInTest& t) { t.editor->setTool(WB_TOOL_TYPE_POINTER); }

boost::shared_ptr<IEditAnnotation> pointer(CallingBackInTest& t)
{
    // Assumes that a pointer is on the overlay's temporary layer, which pointed() sees to. On an
    // empty layer back() would be undefined.
    return t.page->getOverlayTempCanvas()->getAnnotations().back();
}

// A pointer shown over the page.
void pointed(CallingBackInTest& t)
{
    // The tool comes first, since it is the pointer tool that turns the entering mouse into a
    // pointer on the overlay.
    pointerTool(t);
    t.editor->mouseEnter({30, 30});
}

boost::signals2::connection onTextMoved(CallingBackInTest& t, HostCode code)
{
    return t.drawn<IEditableTextAnnotation>()->onMove().connect([code](WBFloatPoint) { code(); });
}

// A text under way, that the host edits.
void textTyped(CallingBackInTest& t)
{
    // The text is neither committed nor cancelled, so it stays the newest annotation of the
    // temporary layer and drawn() keeps finding it. It also leaves the shared counter at 1.
    textTool(t);
    t.typed();
}

// What a tool was drawing, kept by the host alone once another tool ends it.
template <typename Annotation>
void holdAlone(CallingBackInTest& t, void (*draw)(CallingBackInTest&))
{
    // Order matters: the reference is taken while the annotation is still on the temporary layer,
    // and only then does another tool end the drawing.
    draw(t);
    t.annotation = t.drawn<Annotation>();
    t.weakAnnotation = t.annotation;
    t.editor->setTool(WB_TOOL_TYPE_HAND);
    // The premise of these entries. With another holder left, a release inside the annotation's
    // own event would destroy nothing, and the case would pass without testing anything.
    EXPECT_EQ(t.weakAnnotation.use_count(), 1) << "the host holds it alone";
}

template <typename Annotation>
boost::shared_ptr<Annotation> held(CallingBackInTest& t)
{
    // Gives null if the annotation is of another type or already released. The extra reference
    // lives only for the caller's expression, so connecting through it does not keep the
    // annotation alive during the operation.
    return boost::dynamic_pointer_cast<Annotation>(t.annotation);
}

// An event of an annotation that the host holds alone, fired by its operation.
template <typename Annotation, typename Declaring, typename Event>
Entry alone(const char* operation, const char* event, void (*draw)(CallingBackInTest&),
            Event& (Declaring::*on)(), void (*provoke)(Annotation&))
{
    // The signal's accessor has its own class parameter because it may be declared in a base: a
    // text is moved through IEditableTextAnnotation while onMove belongs to IEditAnnotation.
    return within(
        operation, event, Level::Annotation,
        [draw](CallingBackInTest& t) { holdAlone<Annotation>(t, draw); },
        [on](CallingBackInTest& t, HostCode code) {
            // Connects to the annotation that holdAlone stored. The operation itself is then
            // called through a bare reference, without a copy of the pointer, so when the host
            // resets its pointer inside the event nothing on the caller's side keeps the
            // annotation alive until the call returns.
            return ((*held<Annotation>(t)).*on)().connect([code](const auto&...) { code(); });
        },
        // Through the host's own reference, as a host calls it.
        [provoke](CallingBackInTest& t) { provoke(dynamic_cast<Annotation&>(*t.annotation)); });
}

// A named function because alone() takes a plain function pointer to draw with, and press() needs
// the tool as an argument.
void pressFreehand(CallingBackInTest& t) { t.press(WB_TOOL_TYPE_FREE_HAND_DRAW); }
void pressShape(CallingBackInTest& t) { t.press(WB_TOOL_TYPE_SHAPE); }

// Another tool after a stroke, whose tool it destroys.
Entry toolChange(const char* operation, void (*change)(CallingBackInTest&))
{
    // The first stroke is drawn before the callback is set. Each provoke draws again before it
    // changes the tool, so a second call has a drawing tool to destroy as well.
    return within(
        operation, "destroyToolCallback", Level::Editor, [](CallingBackInTest& t) { t.stroke(); },
        [](CallingBackInTest& t, HostCode code) {
            // A single stored callback, not a signal: setting another overwrites it, possibly
            // while it is running. That is why the empty connection is returned and no second slot
            // is tried for it.
            t.editor->setDestroyToolCallback([code](WhiteboardToolType_tag) { code(); });
            return none();
        },
        [change](CallingBackInTest& t) {
            t.stroke();
            change(t);
        });
}

// The inventory: each exported operation and each piece of host code it runs.
const std::vector<Entry>& inventory()
{
    using T = CallingBackInTest;
    // Built once, on the first call, without a fixture. The rows therefore contain functions that
    // receive the fixture later, and rows that need several changes are made by lambdas called on
    // the spot.
    static const std::vector<Entry> entries{
        within("IDocumentEditor::changeScale", "IPageEditor::onChangeScale", Level::Editor, nothing,
               onScale, [](T& t) { t.editor->changeScale(t.nextScale()); }),
        within("IDocumentEditor::changeScale", "IPageEditor::onChangeTransform", Level::Editor,
               nothing, onTransform, [](T& t) { t.editor->changeScale(t.nextScale()); }),
        within("IDocumentEditor::scrollWheel", "IPageEditor::onChangeTransform", Level::Editor,
               zoomed, onTransform, [](T& t) { t.editor->scrollWheel(t.nextStep()); }),
        within("IPageEditor::changeScale", "IPageEditor::onChangeScale", Level::Page, nothing,
               onScale, [](T& t) { t.page->changeScale(t.nextScale()); }),
        within("IPageEditor::scrollWheel", "IPageEditor::onChangeTransform", Level::Page, zoomed,
               onTransform, [](T& t) { t.page->scrollWheel(t.nextStep()); }),
        within(
            "IPageEditor::setLocation", "IPageEditor::onChangeTransform", Level::Page, zoomed,
            onTransform,
            [](T& t) {
                // Goes to 30,30 first and to 60,60 next, so that the second call is a move too.
                // The page was zoomed beforehand, without which it could not scroll.
                t.page->setLocation((++t.steps % 2) ? WBFloatPoint{30, 30} : WBFloatPoint{60, 60});
            }),
        toolChange("IDocumentEditor::setTool", [](T& t) { t.editor->setTool(WB_TOOL_TYPE_HAND); }),
        within(
            "IDocumentEditor::mouseDown", "IViewerCanvas::onAddAnnotation (temporary)",
            Level::Editor, [](T& t) { t.editor->setTool(WB_TOOL_TYPE_FREE_HAND_DRAW); },
            onLayer(tempCanvas, &IViewerCanvas::onAddAnnotation),
            [](T& t) {
                // No release follows: the drawing has to appear on the temporary layer during the
                // press itself.
                t.editor->mouseDown({10, 10}, 0);
            }),
        within(
            "IDocumentEditor::mouseUp", "IViewerCanvas::onAddAnnotation", Level::Editor,
            [](T& t) { t.editor->setTool(WB_TOOL_TYPE_FREE_HAND_DRAW); },
            onLayer(pageCanvas, &IViewerCanvas::onAddAnnotation),
            [](T& t) {
                // The whole gesture is one provoke, but the page's own layer gets its stroke at
                // the release, so it is mouseUp that runs the host's code and must return
                // normally.
                t.editor->mouseDown({10, 10}, 0);
                t.editor->mouseDraggedDelta({5, 5}, 0);
                t.editor->mouseUp({15, 15}, 0);
            }),
        within(
            "IDocumentEditor::mouseDraggedDelta", "IFreehandAnnotation::onAddPoint", Level::Editor,
            [](T& t) { t.press(WB_TOOL_TYPE_FREE_HAND_DRAW); },
            [](T& t, HostCode code) {
                // Connects to the stroke that prepare has left under way, so the later drag adds
                // points to this one.
                return t.drawn<IFreehandAnnotation>()->onAddPoint().connect(
                    [code](WBFloatPoint) { code(); });
            },
            [](T& t) { t.editor->mouseDraggedDelta(t.nextStep(), 0); }),
        within(
            "IDocumentEditor::mouseDraggedDelta", "IShapeToolAnnotation::onResized", Level::Editor,
            [](T& t) { t.press(WB_TOOL_TYPE_SHAPE); }, onResized,
            [](T& t) {
                // A delta, so the same values enlarge the shape further on a second call and it is
                // resized again.
                t.editor->mouseDraggedDelta({20, 20}, 0);
            }),
        within(
            "IDocumentEditor::mouseUp", "IShapeToolAnnotation::onResized", Level::Editor, nothing,
            [](T& t, HostCode code) {
                // Each shape as it is pressed: the one that the release sizes.
                return t.page->getTempCanvas()->onAddAnnotation().connect(
                    [code](boost::shared_ptr<IEditAnnotation> annotation) {
                        // Other annotation types give a null cast and are passed over. The
                        // connection returned is that of the layer's signal: disconnecting it
                        // stops new shapes from being listened to, while the slot on a shape
                        // already seen remains.
                        if (const auto shape =
                                boost::dynamic_pointer_cast<IShapeToolAnnotation>(annotation)) {
                            shape->onResized().connect([code](WBFloatPoint) { code(); });
                        }
                    });
            },
            [](T& t) {
                // Press and release both belong here, because the shape that the release sizes
                // does not exist until the press. A second call makes another shape, which a
                // replacement can then hear.
                t.press(WB_TOOL_TYPE_SHAPE);
                t.editor->mouseUp({40, 30}, 0);
            }),
        removal("IPageEditor::undo", [](T& t) { t.page->undo(); }),
        removal("IPageEditor::clearCanvas", [](T& t) { t.page->clearCanvas(); }),
        within(
            "WhiteboardClient::documentUploadRequest", "hotDocumentListUpdateEvent", Level::Facade,
            nothing,
            [](T& t, HostCode code) {
                return t.alice.client->hotDocumentListUpdateEvent().connect(
                    [code](boost::shared_ptr<IHotDocumentDataStorage>) { code(); });
            },
            [](T& t) {
                // No portal is connected in this entry and the file does not exist. The event is
                // still expected before the call returns, so it must come from listing the upload
                // and not from its result.
                t.alice.client->documentUploadRequest({}, "deck.pdf", "/nonexistent/deck.pdf");
            }),
        within(
            "WhiteboardClient::updateColdDocumentList", "ColdListCallback", Level::Facade, nothing,
            [](T& t, HostCode code) {
                // The callback passed below reads this when it runs. Without a portal the answer
                // is expected from inside the call.
                t.resultCode = std::move(code);
                return none();
            },
            [](T& t) {
                t.alice.client->updateColdDocumentList(
                    boost::make_shared<
                        std::function<void(boost::shared_ptr<IColdDocumentDataStorage>, bool)>>(
                        [&t](boost::shared_ptr<IColdDocumentDataStorage>, bool) {
                            // Copied for the same reason as in toResult, and run without a check
                            // since hear has filled it in before the first provoke. The callback
                            // refers to the fixture, which outlives the facade that calls it.
                            const HostCode code = t.resultCode;
                            code();
                        }));
            }),
        answered(
            "IDocumentEditor::subscribe", "IDocumentEditor::onSubscribeDocument", Level::Editor,
            [](T& t, HostCode code) {
                return t.editor->onSubscribeDocument().connect(
                    [code](const IDocumentEditor::SubscribedDocumentData&) { code(); });
            },
            [](T& t) { t.editor->subscribe(std::string("d1")); }),
        answered(
            "IDocumentEditor::subscribe", "completedInitializationProcessHandler", Level::Editor,
            [](T& t, HostCode code) {
                // The slot that SetUp used and emptied again. It holds one handler, so a
                // replacement overwrites the one that is running.
                t.editor->setCompletedInitializationProcessHandler(
                    [code](boost::shared_ptr<IPageEditor>, std::uint32_t) { code(); });
                return none();
            },
            [](T& t) { t.editor->subscribe(std::string("d1")); }),
        answered(
            "IDocumentEditor::changePage", "IDocumentEditor::onChangePage", Level::Editor,
            [](T& t, HostCode code) {
                // SetUp leaves the editor on p1, so the first call goes to p2 and the second back
                // to p1; asking for the page already shown would be no change.
                return t.editor->onChangePage().connect(
                    [code](boost::shared_ptr<IPageEditor>) { code(); });
            },
            [](T& t) { t.editor->changePage((++t.steps % 2) ? "p2" : "p1"); }),
        answered(
            "IDocumentEditor::addPage", "IDocumentEditor::onPageAdded", Level::Editor,
            [](T& t, HostCode code) {
                return t.editor->onPageAdded().connect(
                    [code](const boost::shared_ptr<IPageEditor>&) { code(); });
            },
            [](T& t) { t.editor->addPage(); }),
        answered(
            "IDocumentEditor::removePages", "IDocumentEditor::onPageRemoved", Level::Editor,
            [](T& t, HostCode code) {
                // The provoke below removes p2 first and p1 on a second call, so each call names a
                // page that an earlier one has not removed.
                return t.editor->onPageRemoved().connect(
                    [code](const std::string&, const std::vector<std::string>&) { code(); });
            },
            [](T& t) { t.editor->removePages({(++t.steps % 2) ? "p2" : "p1"}); }),
        answered(
            "WhiteboardClient::openDocumentRequest", "ResultCallback", Level::Facade,
            [](T& t, HostCode code) {
                t.resultCode = std::move(code);
                return none();
            },
            [](T& t) { t.alice.client->openDocumentRequest(t.toResult(), "d2"); }),
        answered(
            "WhiteboardClient::openDocumentRequest", "openDocumentEvent", Level::Facade,
            [](T& t, HostCode code) {
                return t.alice.client->openDocumentEvent().connect(
                    [code](boost::shared_ptr<IHotDocumentDataStorage>) { code(); });
            },
            [](T& t) { t.alice.client->openDocumentRequest({}, "d2"); }),
        answered("WhiteboardClient::startShareDocumentRequest",
                 "IWBEventSink::onStartShareDocument", Level::Facade, toSink, share),
        answered(
            "WhiteboardClient::startShareDocumentRequest", "becomePublisherEvent", Level::Facade,
            [](T& t, HostCode code) {
                // This event has no arguments, and the same share() provokes it as the sink entry.
                // The two differ in the way they listen.
                return t.alice.client->becomePublisherEvent().connect([code] { code(); });
            },
            share),
        answered("WhiteboardClient::unshareDocumentRequest", "IWBEventSink::onUnShareDocument",
                 Level::Facade, toSink,
                 [](T& t) { t.alice.client->unshareDocumentRequest({}, "d1"); }),
        answered(
            "WhiteboardClient::deleteDocumentRequest", "deleteDocumentEvent", Level::Facade,
            [](T& t, HostCode code) {
                // Deletes d3 first and d2 second, so that a second call still finds its document.
                return t.alice.client->deleteDocumentEvent().connect(
                    [code](boost::shared_ptr<IHotDocumentDataStorage>) { code(); });
            },
            [](T& t) { t.alice.client->deleteDocumentRequest((++t.steps % 2) ? "d3" : "d2", {}); }),
        answered(
            "WhiteboardClient::closeWhiteboardConnection", "ResultCallback", Level::Facade,
            [](T& t, HostCode code) {
                t.resultCode = std::move(code);
                return none();
            },
            [](T& t) { t.alice.client->closeWhiteboardConnection(t.toResult()); }),
        answered("WhiteboardClient::startShareDocumentRequest", "ResultCallback", Level::Facade,
                 toResultCode,
                 [](T& t) {
                     // Alternates the document like share(), but passes the callback, as the
                     // result itself is the event here.
                     t.alice.client->startShareDocumentRequest(t.toResult(),
                                                               (++t.steps % 2) ? "d2" : "d3");
                 }),
        answered("WhiteboardClient::unshareDocumentRequest", "ResultCallback", Level::Facade,
                 toResultCode,
                 [](T& t) { t.alice.client->unshareDocumentRequest(t.toResult(), "d1"); }),
        answered("WhiteboardClient::startSketchBook", "ResultCallback", Level::Facade, toResultCode,
                 [](T& t) { t.alice.client->startSketchBook(t.toResult()); }),
        answered("WhiteboardClient::deleteDocumentRequest", "ResultCallback", Level::Facade,
                 toResultCode,
                 [](T& t) {
                     t.alice.client->deleteDocumentRequest((++t.steps % 2) ? "d3" : "d2",
                                                           t.toResult());
                 }),
        answered(
            "WhiteboardClient::listenToDocumentCreate", "willOpenDocumentRecieveEvent",
            Level::Facade, onEvent(&WhiteboardClient::willOpenDocumentRecieveEvent),
            [](T& t) { t.alice.client->listenToDocumentCreate("up" + std::to_string(++t.steps)); }),
        answered(
            "WhiteboardClient::listenToDocumentCreate", "noticeDocumentCreatedEvent", Level::Facade,
            onEvent(&WhiteboardClient::noticeDocumentCreatedEvent),
            [](T& t) { t.alice.client->listenToDocumentCreate("up" + std::to_string(++t.steps)); }),
        answered("the live server's close", "disconnectToLiveServerEvent", Level::Facade,
                 onEvent(&WhiteboardClient::disconnectToLiveServerEvent), closeFromServer),
        answered("WhiteboardClient::reconnectToLiveServer", "noticeDocumentListEvent",
                 Level::Facade, onEvent(&WhiteboardClient::noticeDocumentListEvent),
                 [](T& t) { t.alice.client->reconnectToLiveServer(); }),
        answered("WhiteboardClient::reconnectToLiveServer", "connectFailedToLiveServerEvent",
                 Level::Facade, onEvent(&WhiteboardClient::connectFailedToLiveServerEvent),
                 [](T& t) {
                     // Has to come before the reconnect, whose upgrade is the one to be refused.
                     // It is asked for again on each call.
                     t.peer.refuseNextUpgrade(403);
                     t.alice.client->reconnectToLiveServer();
                 }),
        fromServer("IWBEventSink::onWillPublishRecieved", toSink,
                   R"({"event":"willPublish","data":{"origin":"d1","new":"d2"}})"),
        fromServer("noticeDocumentListEvent", onEvent(&WhiteboardClient::noticeDocumentListEvent),
                   kDocumentList),
        fromServer("IWBEventSink::onStartShareDocument (the list's published)", toSink,
                   kDocumentList),
        answered(
            "the live server's own event", "IHotDocumentDataStorage::onDocumentListUpdate",
            Level::Facade,
            [](T& t, HostCode code) {
                // The storage's own signal rather than the facade's, so the slot is tied to the
                // storage object that exists when hear runs.
                return t.alice.client->getHotDocumentDataStorage()->onDocumentListUpdate().connect(
                    [code](const boost::shared_ptr<HotDocumentList>&) { code(); });
            },
            // Each time a document that the list does not have yet.
            [](T& t) {
                // The ids run n1, n2 and so on from the shared counter.
                t.peer.sendText(R"({"event":"openDocument","data":{"documentID":"n)" +
                                std::to_string(++t.steps) +
                                R"(","title":"New","publishedPage":"z1"}})");
            }),
        uploadAnswer("UploadCallback (stored)", kAdded),
        [] {
            // Takes over the upload's hear and changes the rest: here the callback is brought on
            // by ending the portal connection, not by an answer.
            Entry entry = uploadAnswer("UploadCallback (cut off)", kAdded);
            entry.operation = "WhiteboardClient::disconnectToPortalServer";
            entry.arrange = [](T& t) {
                t.withPortal({});
                // The portal takes the upload but does not answer it, which keeps the request
                // pending until it is cut off.
                t.portal->hang(kAdd);
            };
            // Once the portal holds the upload, its side ends, and starts again for the next.
            entry.provoke = [](T& t) {
                // Counts the uploads so far, and the peer counts requests: the first call waits
                // for one, the second for two.
                const int sent = ++t.steps;
                t.alice.client->documentUploadRequest(t.toUpload(), "deck.pdf",
                                                      t.folder.file("deck.pdf"));
                // Without this wait the disconnect could come before the upload has reached the
                // portal, and the case would not be about a request under way.
                t.portal->waitForRequests(sent);
                // The next line uses the facade again, so this relies on the callback coming later
                // and not from inside the disconnect. A host that let go of the facade here would
                // leave nothing to reconnect.
                t.alice.client->disconnectToPortalServer();
                t.alice.client->connectToPotalServer(t.portal->url(), "conf1", "portal-token");
            };
            return entry;
        }(),
        uploadAnswer("UploadCallback (refused)", kRefused),
        [] {
            Entry entry = uploadAnswer("hotDocumentListUpdateEvent (refused)", kRefused);
            entry.hear = [](T& t, HostCode code) {
                // Not the update that lists the upload as it starts.
                return t.alice.client->hotDocumentListUpdateEvent().connect(
                    [code](boost::shared_ptr<IHotDocumentDataStorage> storage) {
                        // Starting an upload updates the list as well, with the item still
                        // UPLOADING. Passing over that update leaves the one that follows the
                        // refusal as the event of the case.
                        if (settled(storage)) {
                            code();
                        }
                    });
            };
            return entry;
        }(),
        [] {
            Entry entry = uploadAnswer("noticeDocumentCreationFailedEvent", kAdded);
            entry.hear = onEvent(&WhiteboardClient::noticeDocumentCreationFailedEvent);
            // As the wrapper does: listens for the document once it is stored.
            entry.provoke = [](T& t) {
                // Weak, because the callback is held on the facade's side until the answer: a
                // strong reference would keep the facade alive through its own request, and a
                // release would not take effect.
                const boost::weak_ptr<WhiteboardClient> facade = t.alice.client;
                t.alice.client->documentUploadRequest(
                    boost::make_shared<
                        std::function<void(std::string, std::string, bool, std::string)>>(
                        [facade](const std::string& id, const std::string&, bool,
                                 const std::string&) {
                            // Empty when the host let go of the facade before the upload was
                            // answered; then there is nothing to listen with.
                            if (const auto client = facade.lock()) {
                                client->listenToDocumentCreate(id);
                            }
                        }),
                    "deck.pdf", t.folder.file("deck.pdf"));
            };
            entry.arrange = [](T& t) {
                // Told before the upload starts, with the id up1 that kAdded gives back, so that
                // the creation the facade then listens for is the one that fails.
                t.peer.command("conference_fail_creation", R"({"documentID":"up1"})");
                t.withPortal({{kAdd, kAdded}});
            };
            return entry;
        }(),
        [] {
            Entry entry = answered(
                "WhiteboardClient::updateColdDocumentList", "ColdListCallback (the portal's list)",
                Level::Facade, toResultCode, [](T& t) {
                    // The same call as in the entry without a portal, but with one connected the
                    // list arrives as an answer later.
                    t.alice.client->updateColdDocumentList(
                        boost::make_shared<
                            std::function<void(boost::shared_ptr<IColdDocumentDataStorage>, bool)>>(
                            [&t](boost::shared_ptr<IColdDocumentDataStorage>, bool) {
                                const HostCode code = t.resultCode;
                                code();
                            }));
                });
            // Fetches the list once with its own callback and leaves the portal connected, so the
            // provoke asks a second time and is answered by the same text.
            entry.arrange = coldList;
            entry.ownerInUse = true;
            return entry;
        }(),
        itemStateSet("IHotDocumentItem::onDocumentStateChanged", onItemState),
        itemStateSet("IHotDocument::onStateChanged",
                     [](T& t, HostCode code) {
                         // The document inside the item has a signal of its own. Setting the state
                         // on the item is expected to reach it within the same call.
                         return t.item->getDocument()->onStateChanged().connect(
                             [code](const WBHotDocumentState_tag&) { code(); });
                     }),
        itemStateAnswer("WhiteboardClient::startShareDocumentRequest", "d2",
                        &WhiteboardClient::startShareDocumentRequest),
        itemStateAnswer("WhiteboardClient::unshareDocumentRequest", "d1",
                        &WhiteboardClient::unshareDocumentRequest),
        [] {
            Entry entry =
                answered("IHotThumbnail::getThumbnail", "IHotThumbnail::onGetThumbnail",
                         Level::Item, onHotThumbnail, [](T& t) { t.hotThumbnail->getThumbnail(); });
            entry.arrange = withDownloader;
            entry.prepare = [](T& t) {
                // The thumbnail is taken from the held item, so the item comes first.
                t.holdItem("d2");
                holdHotThumbnail(t);
            };
            return entry;
        }(),
        coldThumbnailAnswer("IColdThumbnail::onGetThumbnail", onColdThumbnail),
        [] {
            Entry entry = within(
                "IColdThumbnail::getThumbnail", "IColdThumbnail::onGetThumbnail (not sent)",
                Level::Item,
                [](T& t) {
                    // The thumbnail is taken before the portal goes. With no portal to ask, its
                    // signal is expected from inside getThumbnail instead of from an answer.
                    holdColdThumbnail(t);
                    t.alice.client->disconnectToPortalServer();
                },
                onColdThumbnail, [](T& t) { t.coldThumbnail->getThumbnail(); });
            entry.arrange = coldList;
            return entry;
        }(),
        objectUnused(within("IEditAnnotation::commit (a text)",
                            "IViewerCanvas::onRemoveAnnotation (temporary)", Level::Editor,
                            textTool, onLayer(tempCanvas, &IViewerCanvas::onRemoveAnnotation), [](T& t) { t.typed()->commit(); })),
        objectUnused(within(
            "IEditAnnotation::commit (a text)", "IViewerCanvas::onAddAnnotation", Level::Editor,
            textTool,
            onLayer(pageCanvas, &IViewerCanvas::onAddAnnotation),
            [](T& t) { t.typed()->commit(); })),
        objectUnused(within("IEditableTextAnnotation::cancel",
                            "IViewerCanvas::onRemoveAnnotation (temporary)", Level::Editor,
                            textTool, onLayer(tempCanvas, &IViewerCanvas::onRemoveAnnotation), [](T& t) { t.typed()->cancel(); })),
        objectUnused(within(
            "IEditAnnotation::setColor (a text)", "IEditableTextAnnotation::onChangeColor",
            Level::Editor, textTyped,
            [](T& t, HostCode code) {
                // Connects to the text that prepare left on the temporary layer. The provoke finds
                // the same one, as nothing else is drawn in between.
                return t.drawn<IEditableTextAnnotation>()->onChangeColor().connect(
                    [code](AnnotationColor) { code(); });
            },
            [](T& t) {
                // Typing the text has already counted 1, so the first call counts 2 and sets
                // 0xff00ff00, and the second sets 0xff0000ff. What matters is that they differ.
                t.drawn<IEditableTextAnnotation>()->setColor(
                    (++t.steps % 2) ? AnnotationColor{0xff0000ff} : AnnotationColor{0xff00ff00});
            })),
        objectUnused(
            within("IEditableTextAnnotation::moveDelta", "IEditAnnotation::onMove", Level::Editor,
                   textTyped, onTextMoved,
                   [](T& t) { t.drawn<IEditableTextAnnotation>()->moveDelta(t.nextStep()); })),
        objectUnused(within(
            "IEditableTextAnnotation::resetPosition", "IEditAnnotation::onMove", Level::Editor,
            [](T& t) {
                // The text is moved away so that there is a position to go back to. That move
                // comes before hear connects and is not heard. A second call resets again without
                // a new move, and the replacement is still expected to hear it.
                textTyped(t);
                t.drawn<IEditableTextAnnotation>()->moveDelta({5, 5});
            },
            onTextMoved, [](T& t) { t.drawn<IEditableTextAnnotation>()->resetPosition(); })),
        objectUnused(within(
            "IEditAnnotation::setWeight (a text)", "IEditableTextAnnotation::onChangeWeight",
            Level::Editor, textTyped,
            [](T& t, HostCode code) {
                return t.drawn<IEditableTextAnnotation>()->onChangeWeight().connect(
                    [code](float) { code(); });
            },
            [](T& t) {
                // The count stands at 1 after typing, so the weights are 2, then 3: a new value
                // each time.
                t.drawn<IEditableTextAnnotation>()->setWeight(static_cast<float>(++t.steps));
            })),
        toolChange("IDocumentEditor::setShapeTool",
                   [](T& t) { t.editor->setShapeTool(WB_SHAPE_TOOL_TYPE_RECT); }),
        answered(
            "IDocumentEditor::nextPage", "IDocumentEditor::onChangePage", Level::Editor,
            [](T& t, HostCode code) {
                return t.editor->onChangePage().connect(
                    [code](boost::shared_ptr<IPageEditor>) { code(); });
            },
            [](T& t) {
                // Counts after testing, so the first call goes forward from p1 and the second
                // back, and the editor does not run off the end of the document.
                if (t.steps++ % 2) {
                    t.editor->prevPage();
                } else {
                    t.editor->nextPage();
                }
            }),
        within(
            "IDocumentEditor::mouseDraggedDelta", "IPageEditor::onChangeTransform (the hand)",
            Level::Editor,
            [](T& t) {
                // Zoomed first, or the hand would have nothing to scroll. The press leaves the
                // button down, so that the provoke is the drag alone.
                zoomed(t);
                t.press(WB_TOOL_TYPE_HAND);
            },
            onTransform, [](T& t) { t.editor->mouseDraggedDelta(t.nextStep(), 0); }),
        [] {
            Entry entry = answered(
                "IDocumentEditor::mouseExit",
                "IViewerCanvas::onRemoveAnnotation (overlay temporary)", Level::Editor,
                onLayer(overlayTempCanvas, &IViewerCanvas::onRemoveAnnotation),
                [](T& t) {
                    // Enters before it leaves, so each call has a pointer of its own to take off.
                    t.editor->mouseEnter({30, 30});
                    t.editor->mouseExit({30, 30});
                });
            // The tool has to be set before the mouse enters; the prepare from answered() does
            // nothing.
            entry.prepare = pointerTool;
            // The server's answer takes the pointer off, as for a removal.
            return objectUnused(entry);
        }(),
        within(
            "IDocumentEditor::mouseEnter", "IViewerCanvas::onAddAnnotation (overlay temporary)",
            Level::Editor, pointerTool,
            onLayer(overlayTempCanvas, &IViewerCanvas::onAddAnnotation),
            [](T& t) {
                t.editor->mouseEnter({30, 30});
            }),
        within(
            "IDocumentEditor::mouseMove", "IEditAnnotation::onMove (a pointer)", Level::Editor,
            pointed,
            [](T& t, HostCode code) {
                // The pointer shown in prepare is looked up once, when the entry connects. It must
                // still be the same one when the mouse moves.
                return pointer(t)->onMove().connect([code](WBFloatPoint) { code(); });
            },
            [](T& t) { t.editor->mouseMove(t.nextStep()); }),
        within(
            "IViewerCanvas::addAnnotation", "IViewerCanvas::onAddAnnotation", Level::Canvas,
            holdCanvas,
            onLayer(heldCanvas, &IViewerCanvas::onAddAnnotation),
            [](T& t) { t.canvas->addAnnotation(ostra::testing::sampleStroke()); }),
        within(
            "IViewerCanvas::removeAnnotation", "IViewerCanvas::onRemoveAnnotation", Level::Canvas,
            holdCanvas,
            onLayer(heldCanvas, &IViewerCanvas::onRemoveAnnotation),
            [](T& t) {
                // The very annotation added is handed back for removal. Nothing after the removal
                // may use t.canvas, because the host's code may have let go of it in there; it is
                // also called without a copy of the pointer, so nothing here holds the canvas for
                // the call.
                const auto stroke = ostra::testing::sampleStroke();
                t.canvas->addAnnotation(stroke);
                t.canvas->removeAnnotation(stroke);
            }),
        relayed(
            "IViewerCanvas::onAddAnnotation (another's)",
            onLayer(pageCanvas, &IViewerCanvas::onAddAnnotation),
            [](T& t) { t.peer.sendText(othersEdit("ADD", othersStroke(++t.steps))); }),
        relayed(
            "IViewerCanvas::onRemoveAnnotation (another's)",
            onLayer(pageCanvas, &IViewerCanvas::onRemoveAnnotation),
            othersRemoval),
        relayed(
            "IViewerCanvas::onAddAnnotation (another's pointer)",
            onLayer(overlayCanvas, &IViewerCanvas::onAddAnnotation),
            othersPointer),
        relayed(
            "IEditAnnotation::onMove (another's pointer)",
            [](T& t, HostCode code) {
                // Each pointer as it is shown: the one that then moves.
                return t.page->getOverlayCanvas()->onAddAnnotation().connect(
                    [code](boost::shared_ptr<IEditAnnotation> annotation) {
                        // A slot on each new pointer, in addition to the one on the layer.
                        // Disconnecting the layer's leaves the pointers already seen connected,
                        // and their moves then show up as "again".
                        annotation->onMove().connect([code](WBFloatPoint) { code(); });
                    });
            },
            othersPointer),
        relayed("IPageEditor::onChangeTransform (another's)", onTransform, othersTransform),
        relayed("IPageEditor::onChangeScale (another's)", onScale, othersTransform),
        answered(
            "the live server's relay", "IDocumentEditor::onChangePage (the publisher's)",
            Level::Editor,
            [](T& t, HostCode code) {
                return t.editor->onChangePage().connect(
                    [code](boost::shared_ptr<IPageEditor>) { code(); });
            },
            [](T& t) {
                // The first message focuses p2 and the second p1, starting from p1. The editor
                // follows although the host called nothing.
                t.peer.sendText(R"({"event":"pageFocused","data":{"documentID":"d1","pageID":")" +
                                std::string((++t.steps % 2) ? "p2" : "p1") + R"("}})");
            }),
        [] {
            // Opens d3, the document whose page was given an image by withImage, since the others
            // may have nothing to download.
            Entry entry =
                answered("IDocumentEditor::subscribe", "Downloader::download", Level::Editor,
                         toResultCode, [](T& t) { t.editor->subscribe(std::string("d3")); });
            // The editor of SetUp was made without a downloader, so this entry needs one of its
            // own.
            entry.prepare = downloadingEditor;
            return entry;
        }(),
        [] {
            Entry entry = answered("IHotThumbnail::getThumbnail", "Downloader::download",
                                   Level::Item, toResultCode,
                                   // A new thumbnail each time, of the downloader of its time.
                                   [](T& t) {
                                       // Also points weakItem at the new thumbnail, before the
                                       // download can run the host's code and ask whether it is
                                       // gone.
                                       holdHotThumbnail(t);
                                       t.hotThumbnail->getThumbnail();
                                   });
            entry.arrange = withDownloader;
            entry.prepare = [](T& t) { t.holdItem("d3"); };
            return entry;
        }(),
        coldThumbnailAnswer("Downloader::download", toResultCode),
        [] {
            Entry entry = within(
                "IHotThumbnail::getThumbnail", "IHotThumbnail::onGetThumbnail (not sent)",
                Level::Item,
                holdHotThumbnail,
                onHotThumbnail, [](T& t) { t.hotThumbnail->getThumbnail(); });
            // An item of the list before the server closed: its session sends nothing now.
            entry.arrange = [](T& t) {
                // The order makes the situation: the item is held while the session is alive, then
                // the server closes, and only when the facade has noted the disconnect does the
                // case go on. Going on earlier, the thumbnail request might still be sent and
                // answered.
                withDownloader(t);
                t.alice.onUi([&] { t.holdItem("d2"); });
                t.peer.closeConnection(1001, "going away");
                ASSERT_TRUE(t.alice.journal.waitForStart("disconnect "));
            };
            return entry;
        }(),
        [] {
            Entry entry = within(
                "IColdThumbnail::getThumbnail",
                "IColdThumbnail::onGetThumbnail (without a session)", Level::Item,
                [](T& t) {
                    // The host keeps only the thumbnail.
                    holdColdThumbnail(t);
                    // Everything but the thumbnail goes, the facade last. The thumbnail was taken
                    // first because it is reached through the facade. In this case letting go of
                    // the owner finds the facade already gone.
                    t.page.reset();
                    t.editor.reset();
                    t.alice.client.reset();
                },
                onColdThumbnail, [](T& t) { t.coldThumbnail->getThumbnail(); });
            entry.arrange = coldList;
            return entry;
        }(),
        alone("IEditAnnotation::setColor (a text the host holds alone)",
              "IEditableTextAnnotation::onChangeColor", textTyped,
              &IEditableTextAnnotation::onChangeColor,
              +[](IEditableTextAnnotation& text) { text.setColor(AnnotationColor{0xff00ff00}); }),
        alone("IEditAnnotation::setWeight (a text the host holds alone)",
              "IEditableTextAnnotation::onChangeWeight", textTyped,
              &IEditableTextAnnotation::onChangeWeight,
              +[](IEditableTextAnnotation& text) { text.setWeight(3); }),
        alone("IEditableTextAnnotation::moveDelta (a text the host holds alone)",
              "IEditAnnotation::onMove", textTyped, &IEditAnnotation::onMove,
              +[](IEditableTextAnnotation& text) { text.moveDelta({5, 5}); }),
        alone("IEditAnnotation::push (a stroke the host holds alone)",
              "IFreehandAnnotation::onAddPoint", pressFreehand, &IFreehandAnnotation::onAddPoint,
              +[](IFreehandAnnotation& stroke) { stroke.push({12, 12}); }),
        alone("IShapeToolAnnotation::notifyResized (a shape the host holds alone)",
              "IShapeToolAnnotation::onResized", pressShape, &IShapeToolAnnotation::onResized,
              +[](IShapeToolAnnotation& shape) { shape.notifyResized({8, 8}); }),
    };
    return entries;
}

// The host's code writes to the journal and the test compares the order. For an event X within the
// call whose object the host releases while the call uses it, the lines are "in X", "X, done",
// "returned, gone". If the call does not use what is released, the second line is "X, gone". A
// throw leaves "in X", "returned". An answered event has no "returned" line.
TEST_P(CallingBackInTest, TheCallReturnsNormallyAndWhatTheHostDidTakesEffectAsItReturns)
{
    const Entry& entry = std::get<0>(GetParam());
    const Act act = std::get<1>(GetParam());
    if (entry.arrange) {
        // Arrange contains assertions that leave only their own function. This ends the case as
        // well, so it does not go on half set up.
        ASSERT_NO_FATAL_FAILURE(entry.arrange(*this));
    }
    alice.onUi([&] {
        // Comes before hear, which often connects to something that prepare has just made.
        entry.prepare(*this);
        const std::string name = entry.event;
        // Captured by value, so that a closure destroyed under its own call shows.
        heard = entry.hear(*this, [this, name, act, &entry] {
            // The journal doubles as the latch: the host acts on the first hearing and later ones
            // are merely noted. Without it a state changed from inside would set off the act again
            // and again. The note tells whether what was released was already gone by then.
            if (!journal.empty()) {
                journal.push_back(over ? "after the release" : "again");
                return;
            }
            journal.push_back("in " + name);
            switch (act) {
                case Act::ReleaseObject:
                    releaseObject(entry.level);
                    break;
                case Act::ReleaseOwner:
                    releaseOwner(entry.level);
                    break;
                case Act::Replace:
                    // Disconnects the slot that is running, then installs the new code in the same
                    // way. For a stored callback the first does nothing and the second overwrites
                    // the running one.
                    heard.disconnect();
                    entry.hear(*this, [this] { journal.push_back("replacement"); });
                    break;
                case Act::ChangeState:
                    changeState(entry.level);
                    break;
                case Act::Throw:
                    // Leaves before letGo is set and before the closing line is written, so for
                    // this act the journal has nothing between the "in" line and the return.
                    throw std::runtime_error("host failure in " + name);
            }
            letGo = act == Act::ReleaseObject || act == Act::ReleaseOwner;
            // Asked while the operation is still running further up the stack. "gone" here means
            // that the running call did not hold the object; "done" after a release means that it
            // did and lets go later.
            journal.push_back(name +
                              (letGo && this->released(entry.level, act) ? ", gone" : ", done"));
        });
        // Only a signal can take a second slot; a stored callback would be overwritten by it. The
        // slot shows whether the exception of the first keeps the later ones from being called.
        if (act == Act::Throw && heard.connected()) {
            entry.hear(*this, [this] { journal.push_back("the next slot"); });
        }
        // The exception of the host's code must not come out of the operation that ran it.
        EXPECT_NO_THROW(entry.provoke(*this));
        if (entry.withinTheCall) {
            // Checked right after the return and in the same turn of the user-interface thread, so
            // a release put off to a later turn shows as plain "returned" and fails the
            // comparison.
            over = letGo && this->released(entry.level, act);
            journal.push_back(over ? "returned, gone" : "returned");
        }
    });
    const std::string name = entry.event;
    // The condition runs on the user-interface thread, so once it sees a line there, the host's
    // code that wrote it has finished too, and letGo can be read.
    ASSERT_TRUE(waitOnUi([&] { return !journal.empty(); })) << "the host heard nothing";
    if (letGo) {
        // Assigns as well as tests: from the moment the object or owner is found gone, a further
        // call is noted as "after the release".
        ASSERT_TRUE(waitOnUi([&] { return over = this->released(entry.level, act); }));
    }
    std::vector<std::string> expected{"in " + name};
    // An owner, or an object, that the operation does not use goes at once.
    if ((act == Act::ReleaseOwner && !entry.ownerInUse) ||
        (act == Act::ReleaseObject && !entry.objectInUse)) {
        // For an owner the default is that it goes at once, for an object that it lasts until the
        // call is over; the entry's two flags turn these around.
        expected.push_back(name + ", gone");
    } else if (act != Act::Throw) {
        expected.push_back(name + ", done");
    }
    if (entry.withinTheCall) {
        // Whether or not the call used what was released, it must be gone by the time the
        // operation has returned.
        expected.push_back(letGo ? "returned, gone" : "returned");
    }
    alice.onUi([&] {
        std::vector<std::string> order;
        for (const auto& line : journal) {
            // These lines may come any number of times and in between, so they are left out of the
            // order and checked on their own below.
            if (line != "again" && line != "the next slot" && line != "replacement") {
                order.push_back(line);
            }
        }
        // Cuts off what came after the expected lines but does not pad, so a missing line still
        // fails.
        order.resize(std::min(order.size(), expected.size()));
        EXPECT_EQ(order, expected);
    });
    if (act == Act::Throw) {
        EXPECT_TRUE(log.mentions("host failure in " + name)) << "the failure is logged";
        alice.onUi([&] {
            // Not connected means a stored callback, for which no second slot was added.
            if (heard.connected()) {
                EXPECT_NE(std::find(journal.begin(), journal.end(), "the next slot"),
                          journal.end());
            }
        });
    }
    if (act == Act::Replace) {
        // The second provoke. The entries vary their input by the shared counter where an
        // unchanged one would give no event.
        alice.onUi([&] { entry.provoke(*this); });
        EXPECT_TRUE(waitOnUi([&] {
            return std::find(journal.begin(), journal.end(), "replacement") != journal.end();
        })) << "the replacement hears the next call";
    }
    if (act == Act::ChangeState && entry.level == Level::Item) {
        alice.onUi([&] {
            if (item) {
                // The item must have kept the state that the host set from inside, not the one
                // that the running call or answer was about. Cold thumbnail cases hold no item.
                EXPECT_EQ(item->getState(), WB_HOT_DOCUMENT_STATE_STANDBY);
            }
        });
    }
    // The operation goes on after the host has chosen the text tool, and must not put its own tool
    // back.
    if (act == Act::ChangeState && entry.level != Level::Facade && entry.level != Level::Item) {
        alice.onUi([&] {
            ASSERT_TRUE(editor);
            EXPECT_EQ(boost::dynamic_pointer_cast<DocumentEditor>(editor)
                          ->getToolSelector()
                          .getToolType(),
                      WB_TOOL_TYPE_TEXT);
        });
    }
    // Checked for a released object alone. After the release of an owner the host still holds the
    // object, which may rightly go on to be heard.
    if (act == Act::ReleaseObject) {
        // Whatever was still on its way reaches nothing now.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        alice.onUi(
            [&] { EXPECT_EQ(std::count(journal.begin(), journal.end(), "after the release"), 0); });
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Entry, Act>>& info)
{
    // The framework accepts letters, digits and underscores in a case name and wants names that
    // differ.
    const Entry& entry = std::get<0>(info.param);
    // Indexed by the value of Act, so the order here must follow the enumeration.
    static const char* const acts[] = {"ReleaseObject", "ReleaseOwner", "Replace", "ChangeState",
                                       "Throw"};
    std::string name = std::string(entry.operation) + "_" + entry.event + "_" +
                       acts[static_cast<int>(std::get<1>(info.param))];
    for (char& c : name) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can have.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    // The index keeps names apart that become equal once their punctuation is gone. The first case
    // is IDocumentEditor__changeScale_IPageEditor__onChangeScale_ReleaseObject_0, so inserting an
    // entry renumbers the cases after it.
    return name + "_" + std::to_string(info.index);
}

// Each entry with each act; the facade is its own owner.
std::vector<std::tuple<Entry, Act>> everyCase()
{
    std::vector<std::tuple<Entry, Act>> cases;
    for (const Entry& entry : inventory()) {
        for (Act act :
             {Act::ReleaseObject, Act::ReleaseOwner, Act::Replace, Act::ChangeState, Act::Throw}) {
            // A Facade entry gives four cases, and an entry of another level five.
            if (act != Act::ReleaseOwner || entry.level != Level::Facade) {
                cases.emplace_back(entry, act);
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Inventory, CallingBackInTest, ::testing::ValuesIn(everyCase()), caseName);

}  // namespace
}  // namespace facade_tests
