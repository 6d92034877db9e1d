/*
 * Builds thumbnail page editors from parsed page JSON and records what a subscriber sees.
 * createThumbnailPageEditor first hands over the editor, so that its canvases can be watched, then
 * adds the annotations and finally reports success or failure. A background with a URL arrives
 * later, when the downloader's completion runs, and must be placed on the dispatcher's UI thread.
 * The recording downloader keeps each completion, so a test can run it late, twice, on another
 * thread or after the dispatcher is gone.
 */
#include "testing/UiThreadDispatcher.h"
#include "whiteboard/annotations/BackgroundAnnotation.h"
#include "whiteboard/wire/DocumentModelReader.h"
#include "whiteboard/pages/ThumbnailPageEditor.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace ostra::core::whiteboard;
using ostra::testing::UiThreadDispatcher;

// Remembers each request; the test decides when and where completions run.
struct RecordingDownloader : Downloader {
    // The strings come by reference and are copied here, so the tests can check them after the
    // call has returned.
    void download(std::string& url, std::string& dirName,
                  std::function<void(std::string&)> completion) override
    {
        urls.push_back(url);
        dirs.push_back(dirName);
        completions.push_back(std::move(completion));
    }
    std::vector<std::string> urls;
    std::vector<std::string> dirs;
    std::vector<std::function<void(std::string&)>> completions;
};

// The height goes into the JSON as raw text, so a test can pass a number that no float can hold.
// The annotation 2_BAD has the number 7 where its text belongs and must be left out without losing
// the page or 2_T.
iPage pageWithOneText(const std::string& height = "600")
{
    picojson::value json;
    picojson::parse(json, R"({"data":{"id":"p1","background":"bg","contentType":"image/png",
        "memo":"","size":{"w":800,"h":)" + height + R"(},"scale":1,"position":{"x":0,"y":0},
        "annotations":[{"id":"2_T","type":2,"position":{"x":1,"y":2},"size":{"w":0,"h":0},
        "color":255,"weight":12,"zOrder":1,"data":{"text":"hi"}},
        {"id":"2_BAD","type":2,"position":{"x":1,"y":2},"size":{"w":0,"h":0},
        "color":255,"weight":12,"zOrder":1,"data":{"text":7}}]}})");
    return readPage(json);
}

// The callbacks and slots keep a reference to this object, so it must stay in place for as long as
// they can run.
struct Built {
    boost::shared_ptr<IPageEditor> editor;
    std::vector<std::string> arrivals;  // in the order the layers announced them
    std::vector<std::string> steps;     // the two callbacks and the arrivals, in order
};

// The content type and background are passed beside the page, which has its own "image/png" and
// "bg". The arguments decide: with two empty strings nothing is downloaded.
void build(Built& built, const boost::shared_ptr<Downloader>& downloader,
           const std::string& contentType, const std::string& background,
           const boost::shared_ptr<UiThreadDispatcher>& dispatcher, const iPage& page = pageWithOneText())
{
    createThumbnailPageEditor(
        page, downloader, contentType, background, "conference-1",
        [&built](boost::shared_ptr<IPageEditor> editor) {
            built.steps.push_back(editor ? "created" : "created empty");
            built.editor = editor;
            // A failed build also calls this callback, with an empty pointer that has no canvases
            // to connect to.
            if (!editor) {
                return;
            }
            // Connecting here, inside the callback, is early enough to see every arrival, because
            // the annotations are added after it returns.
            for (auto canvas : {editor->getBackgroundCanvas(), editor->getCanvas()}) {
                canvas->onAddAnnotation().connect([&built](boost::shared_ptr<IEditAnnotation> a) {
                    built.arrivals.push_back(a->getID());
                    built.steps.push_back(a->getID());
                });
            }
        },
        [&built](bool ok) { built.steps.push_back(ok ? "completed" : "failed"); },
        dispatcher);
}

// Gives null when the background canvas is empty or its last entry is of another type. The editor
// must have been created.
boost::shared_ptr<BackgroundAnnotation> backgroundOf(const Built& built)
{
    return boost::dynamic_pointer_cast<BackgroundAnnotation>(
        built.editor->getBackgroundCanvas()->getLastAnnotation());
}

TEST(ThumbnailPageEditor, SubscribersSeeTheEmptyBackgroundAndAnnotationsArrive)
{
    auto dispatcher = boost::make_shared<UiThreadDispatcher>();
    auto downloader = boost::make_shared<RecordingDownloader>();
    Built built;
    // Without a URL there is nothing to wait for, so the background is placed during the build,
    // under the page's own ID p1 and before the annotations.
    build(built, downloader, "", "", dispatcher);
    ASSERT_TRUE(built.editor);
    EXPECT_EQ(built.editor->getSize().height, 600);
    EXPECT_EQ(built.arrivals, (std::vector<std::string>{"p1", "2_T"}));  // the bad text left out
    const auto background = backgroundOf(built);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->getBackgroundType(), WB_BACKGROUND_TYPE_NON);
    EXPECT_EQ(background->getPath(), "");
    EXPECT_TRUE(downloader->urls.empty());
    EXPECT_EQ(built.steps, (std::vector<std::string>{"created", "p1", "2_T", "completed"}));
}

TEST(ThumbnailPageEditor, APageSizeBeyondAFloatIsAnnouncedEmptyAndReportedAsAFailure)
{
    auto dispatcher = boost::make_shared<UiThreadDispatcher>();
    auto downloader = boost::make_shared<RecordingDownloader>();
    // The largest float is about 3.4e38. Both numbers fit a double, so the text parses, but
    // neither can become a float size.
    for (const char* height : {"1e300", "-1e39"}) {
        Built built;
        build(built, downloader, "image/png", "bg", dispatcher, pageWithOneText(height));
        EXPECT_FALSE(built.editor) << height;
        EXPECT_EQ(built.steps, (std::vector<std::string>{"created empty", "failed"})) << height;
    }
    EXPECT_TRUE(downloader->urls.empty());
}

TEST(ThumbnailPageEditor, WithoutALivingDownloaderThereIsNoBackground)
{
    auto dispatcher = boost::make_shared<UiThreadDispatcher>();
    Built built;
    // A type and a URL are given, yet nothing can fetch them. The background stays away while the
    // page's text still arrives.
    build(built, boost::shared_ptr<Downloader>(), "application/pdf", "bg", dispatcher);
    EXPECT_TRUE(built.editor->getBackgroundCanvas()->isEmpty());
    EXPECT_EQ(built.editor->getCanvas()->getAnnotations().size(), 1u);
}

struct TypeCase {
    const char* contentType;
    WBBackgroundType_tag type;
};

class ThumbnailBackground : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ThumbnailBackground, ADownloadCompletedOnAnotherThreadIsPlacedOnTheUiThreadOnce)
{
    auto dispatcher = boost::make_shared<UiThreadDispatcher>();
    auto downloader = boost::make_shared<RecordingDownloader>();
    Built built;
    build(built, downloader, GetParam().contentType, "http://portal/bg.png", dispatcher);
    ASSERT_EQ(downloader->urls, (std::vector<std::string>{"http://portal/bg.png"}));
    EXPECT_EQ(downloader->dirs, (std::vector<std::string>{"conference-1"}));
    EXPECT_TRUE(built.editor->getBackgroundCanvas()->isEmpty());

    // Atomic because the slot may run on a different thread from the one that reads the flag.
    std::atomic<bool> placedOnUiThread{false};
    built.editor->getBackgroundCanvas()->onAddAnnotation().connect(
        [&](boost::shared_ptr<IEditAnnotation>) { placedOnUiThread = dispatcher->isUiThread(); });
    // Runs the completions on a thread of its own. Placing the background directly there would
    // leave the flag false.
    std::thread host([&] {
        std::string path = "/tmp/conference-1/bg.png";
        downloader->completions[0](path);
        downloader->completions[0](path);  // a second call does no harm
    });
    // The test waits for nothing but this thread, so the placement must be done by the time both
    // completions have returned.
    host.join();
    EXPECT_TRUE(placedOnUiThread);
    // A size of 1 shows that the second completion placed no second background.
    ASSERT_EQ(built.editor->getBackgroundCanvas()->getAnnotations().size(), 1u);
    EXPECT_EQ(backgroundOf(built)->getPath(), "/tmp/conference-1/bg.png");
    EXPECT_EQ(backgroundOf(built)->getBackgroundType(), GetParam().type);
}

// With an empty type the URL is downloaded all the same, and the background is then placed with
// the type NON.
INSTANTIATE_TEST_SUITE_P(ContentTypes, ThumbnailBackground,
                         ::testing::Values(TypeCase{"application/pdf", WB_BACKGROUND_TYPE_PDF},
                                           TypeCase{"image/png", WB_BACKGROUND_TYPE_IMG},
                                           TypeCase{"", WB_BACKGROUND_TYPE_NON}));

TEST(ThumbnailPageEditor, ACompletionAfterTheDispatcherIsGoneIsDropped)
{
    auto dispatcher = boost::make_shared<UiThreadDispatcher>();
    auto downloader = boost::make_shared<RecordingDownloader>();
    Built built;
    build(built, downloader, "image/png", "bg", dispatcher);
    // Drops the test's own reference. A completion that kept the dispatcher alive would still
    // place the background and fail the check below.
    dispatcher.reset();
    std::string path = "/tmp/x";
    downloader->completions[0](path);
    // The editor is still held by built, so the canvas stays empty because of the missing
    // dispatcher and not because the page is gone.
    EXPECT_TRUE(built.editor->getBackgroundCanvas()->isEmpty());
}

}  // namespace
