/*
 * Checks how a page's background gets from a finished download onto its background canvas. A
 * downloader that only stores its requests lets the tests choose when, how often and from which
 * thread each one completes. A participant opens the "images" document, which makes the requests;
 * the tests then run the stored completions on another thread and inspect the canvases on the
 * user-interface thread. The downloader has to be given to the participant before the document is
 * opened, and requests are picked by their position in the order they were made.
 */
#include "tests/documents/DocumentFixture.h"
#include "whiteboard/annotations/BackgroundAnnotation.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <thread>

namespace document_tests {
namespace {

// Keeps every download's completion for the test to call, from any thread.
class HeldDownloads : public Downloader {
public:
    struct Call {
        std::string url;
        std::string folder;
        std::function<void(std::string&)> completion;
    };

    // The strings are references to the caller's, so the stored call takes copies that stay valid
    // until a test completes it.
    void download(std::string& url, std::string& folder, std::function<void(std::string&)> completion) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        calls.push_back({url, folder, std::move(completion)});
    }

    // Returns a copy, so callers can read it without holding the mutex.
    std::vector<Call> taken()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }

    // The completion is copied out first, so it runs without the mutex held and could itself
    // request a download. It also stays in the list, which lets a test complete the same call
    // twice. Joining keeps the captured references valid and means the completion has returned.
    void completeFromAnotherThread(std::size_t call, std::string path)
    {
        auto completion = taken().at(call).completion;
        std::thread([&completion, &path] { completion(path); }).join();
    }

private:
    std::mutex mutex;
    std::vector<Call> calls;
};

class BackgroundTest : public DocumentTest {
protected:
    boost::shared_ptr<HeldDownloads> downloads = boost::make_shared<HeldDownloads>();
};

TEST_F(BackgroundTest, ADownloadedBackgroundIsPlacedOnceOnTheUserInterfaceThread)
{
    DocumentParticipant a(peer, "alice", downloads);
    a.open("images");
    const auto calls = downloads->taken();
    ASSERT_EQ(calls.size(), 2u);  // the page without content needs none
    EXPECT_EQ(calls[0].url, "http://files/a.pdf");
    EXPECT_EQ(calls[0].folder, "conf1");
    std::vector<bool> onUiThread;
    a.onUi([&] {
        // The blank page has its background already, without a download, while the pdf page stays
        // empty until its file is there.
        EXPECT_EQ(a.page("blank")->getBackgroundCanvas()->getAnnotations().size(), 1u);
        EXPECT_TRUE(a.page("pdf")->getBackgroundCanvas()->isEmpty());
        for (const auto& id : {"pdf", "png"}) {
            a.page(id)->getBackgroundCanvas()->onAddAnnotation().connect(
                [&](boost::shared_ptr<IEditAnnotation>) { onUiThread.push_back(a.dispatcher->isUiThread()); });
        }
    });

    // Call 0 completes twice with different paths. Three completions must give two placements, and
    // the pdf page must keep the first path, /tmp/a.pdf.
    downloads->completeFromAnotherThread(0, "/tmp/a.pdf");
    downloads->completeFromAnotherThread(0, "/tmp/again.pdf");
    downloads->completeFromAnotherThread(1, "/tmp/b.png");

    a.onUi([&] {
        EXPECT_EQ(onUiThread, (std::vector<bool>{true, true}));
        const auto pdf = a.page("pdf")->getBackgroundCanvas()->getAnnotations();
        ASSERT_EQ(pdf.size(), 1u);
        const auto background = boost::dynamic_pointer_cast<BackgroundAnnotation>(pdf[0]);
        EXPECT_EQ(background->getBackgroundType(), WB_BACKGROUND_TYPE_PDF);
        EXPECT_EQ(background->getPath(), "/tmp/a.pdf");
        // The background takes the ID of its page.
        EXPECT_EQ(background->getID(), "pdf");
        const auto png = boost::dynamic_pointer_cast<BackgroundAnnotation>(
            a.page("png")->getBackgroundCanvas()->getLastAnnotation());
        EXPECT_EQ(png->getBackgroundType(), WB_BACKGROUND_TYPE_IMG);
    });
}

TEST_F(BackgroundTest, ADownloadThatNeverCompletesKeepsNothingAlive)
{
    DocumentParticipant a(peer, "alice", downloads);
    a.open("images");
    // Weak pointers watch the objects without owning them. Once the participant lets go, the
    // stored completion is still held in downloads, so if it owned the editor or the page, these
    // would not expire.
    boost::weak_ptr<DocumentEditor> editor;
    boost::weak_ptr<IPageEditor> page;
    a.onUi([&] {
        editor = a.editor;
        page = a.page("pdf");
        a.initialized.clear();
        a.editor.reset();
    });
    EXPECT_TRUE(editor.expired());
    EXPECT_TRUE(page.expired());
    // A completion that comes after all places nothing and reaches nothing.
    downloads->completeFromAnotherThread(0, "/tmp/late.pdf");
}

}  // namespace
}  // namespace document_tests
