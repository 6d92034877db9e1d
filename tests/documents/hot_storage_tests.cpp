// The conference's document list and the uploads in progress.
#include "whiteboard/documents/HotDocumentDataStorage.h"

#include "session/LiveServerSession.h"
#include "testing/InlineDispatcher.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ostra::core::whiteboard;
using ostra::core::utils::key_string;
using live::server::LSNoticeDocumentItem_tag;

// Drops each request and never runs the completion. These tests depend only on whether a living
// downloader exists, not on what it delivers.
struct NullDownloader : Downloader {
    void download(std::string&, std::string&, std::function<void(std::string&)>) override {}
};

// The two vectors run in parallel: states[i] belongs to the item whose ID is ids[i].
struct Ids {
    std::vector<std::string> ids;
    std::vector<WBHotDocumentState_tag> states;
};

// Copies the texts and states out of the items, so a result keeps the values of this moment even
// when an item changes its state later.
Ids idsOf(const boost::shared_ptr<HotDocumentList>& list)
{
    Ids result;
    for (const auto& item : *list) {
        result.ids.push_back(item->getDocumentID().str());
        result.states.push_back(item->getState());
    }
    return result;
}

// The item starts in the uploading state and without a session. While it uploads, it reports an
// empty document ID, and the temporary ID shows only after the state changes.
boost::shared_ptr<HotDocumentItem> uploading(const std::string& temporaryID, const std::string& fileName)
{
    return boost::make_shared<HotDocumentItem>(boost::make_shared<HotDocument>(temporaryID, fileName));
}

class HotStorageTest : public ::testing::Test {
protected:
    // Connecting in the constructor means that updates counts from the first change a test makes.
    // The slot keeps two views: seen is read back from the storage during the firing, lastFired is
    // the list the signal handed over.
    HotStorageTest()
    {
        storage.onDocumentListUpdate().connect([this](boost::shared_ptr<HotDocumentList> list) {
            ++updates;
            // Slots run with the storage locked and may call it again.
            seen = idsOf(storage.getDocumentList()).ids;
            lastFired = list;
        });
    }

    HotDocumentDataStorage storage{nullptr};
    // Counts firings since the start of the test. Tests that need some setup first set it back to
    // 0.
    int updates = 0;
    // Overwritten by each firing, so it shows the storage as the latest one found it.
    std::vector<std::string> seen;
    boost::shared_ptr<HotDocumentList> lastFired;
};

// Uploads follow the server's documents and are sorted by key, not by time of adding: "b" goes in
// before "a", yet a.pdf is listed before b.pdf.
TEST_F(HotStorageTest, ListsServerDocumentsThenUploadsInKeyOrder)
{
    EXPECT_TRUE(storage.getDocumentList()->empty());
    storage.updateDocumentList({{"d1", "One"}, {"d2", "Two"}, {"d3", "Three"}});
    storage.addUploadingItem(uploading("b", "b.pdf"), "b");
    storage.addUploadingItem(uploading("a", "a.pdf"), "a");
    const auto list = storage.getDocumentList();
    std::vector<std::string> titles;
    for (const auto& item : *list) {
        titles.push_back(item->getTitle());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"One", "Two", "Three", "a.pdf", "b.pdf"}));
    const auto ids = idsOf(list);
    // Both uploads report an empty ID, so their keys "a" and "b" can't be read from the list.
    EXPECT_EQ(ids.ids, (std::vector<std::string>{"d1", "d2", "d3", "", ""}));
    EXPECT_EQ(ids.states, (std::vector<WBHotDocumentState_tag>{WB_HOT_DOCUMENT_STATE_STANDBY,
                                                               WB_HOT_DOCUMENT_STATE_STANDBY,
                                                               WB_HOT_DOCUMENT_STATE_STANDBY,
                                                               WB_HOT_DOCUMENT_STATE_UPLOADING,
                                                               WB_HOT_DOCUMENT_STATE_UPLOADING}));
    // Only the server list fired; the two added uploads changed what getDocumentList returns
    // without a signal.
    EXPECT_EQ(updates, 1);
    // The answer is a copy: later changes leave it alone.
    storage.updateDocumentList({});
    EXPECT_EQ(list->size(), 5u);
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(lastFired->empty());
}

TEST_F(HotStorageTest, UploadingItemShowsNoIdAndNoThumbnail)
{
    const auto item = uploading("tmp-1", "slides.pdf");
    auto downloader = boost::make_shared<NullDownloader>();
    item->setDownloader(downloader);
    EXPECT_TRUE(item->getDocumentID().empty());
    EXPECT_EQ(item->getState(), WB_HOT_DOCUMENT_STATE_UPLOADING);
    EXPECT_FALSE(item->getThumbnail());
    // Without a session a document in standby makes none either.
    item->setState(WB_HOT_DOCUMENT_STATE_STANDBY);
    // Leaving the uploading state is enough to reveal the ID that the document was created with.
    EXPECT_EQ(item->getDocumentID().str(), "tmp-1");
    // The hash must match that of a key made separately from the same text, or comparing the two
    // by hash would fail.
    EXPECT_EQ(item->getDocumentID().hash(), key_string("tmp-1").hash());
    EXPECT_FALSE(item->getThumbnail());
}

// Setting a state is not compared with the current one: PUBLISH set twice gives two firings. An
// unknown ID is ignored and fires nothing.
TEST_F(HotStorageTest, SetStateFiresEveryTimeThroughTheItem)
{
    storage.updateDocumentList({{"d1", "One"}});
    // The list is a copy, but its items are shared with the storage. That is why setDocumentState
    // on the storage reaches a slot connected through this item.
    const auto item = storage.getDocumentList()->front();
    std::vector<WBHotDocumentState_tag> fired;
    item->onDocumentStateChanged().connect([&](const WBHotDocumentState_tag& state) { fired.push_back(state); });
    storage.setDocumentState("d1", WB_HOT_DOCUMENT_STATE_PUBLISH);
    item->setState(WB_HOT_DOCUMENT_STATE_PUBLISH);
    storage.setDocumentState("missing", WB_HOT_DOCUMENT_STATE_STANDBY);
    EXPECT_EQ(fired, (std::vector<WBHotDocumentState_tag>{WB_HOT_DOCUMENT_STATE_PUBLISH,
                                                          WB_HOT_DOCUMENT_STATE_PUBLISH}));
}

// A document can be held longer than its item. Firing its signal then must not call into the
// destroyed item, so the item may not leave a live connection behind.
TEST_F(HotStorageTest, DocumentOutlivingItsItemNoLongerReachesIt)
{
    boost::shared_ptr<IHotDocument> document;
    int fired = 0;
    {
        auto item = boost::make_shared<HotDocumentItem>(key_string("d1"), "One", "conf", nullptr);
        item->onDocumentStateChanged().connect([&](const WBHotDocumentState_tag&) { ++fired; });
        document = item->getDocument();
    }
    document->onStateChanged()(WB_HOT_DOCUMENT_STATE_PUBLISH);
    EXPECT_EQ(fired, 0);
}

TEST_F(HotStorageTest, RemoveAndHasByText)
{
    // The same ID may appear twice. Removing "d1" takes the first match, "One", and leaves d2 and
    // the second d1 in their order.
    storage.updateDocumentList({{"d1", "One"}, {"d2", "Two"}, {"d1", "Again"}});
    updates = 0;
    // An empty or unknown ID gives a null result and no firing, as the unchanged count below
    // confirms.
    EXPECT_FALSE(storage.removeDocumentItem(""));
    EXPECT_FALSE(storage.removeDocumentItem("missing"));
    EXPECT_FALSE(storage.hasDocumentItem(""));
    EXPECT_EQ(updates, 0);
    const auto removed = storage.removeDocumentItem("d1");
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->getTitle(), "One");
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(storage.hasDocumentItem("d1"));
    EXPECT_EQ(idsOf(storage.getDocumentList()).ids, (std::vector<std::string>{"d2", "d1"}));
}

TEST_F(HotStorageTest, ExchangeMovesTheUploadIntoTheListAndFiresOnce)
{
    // After the rename the upload is known only as "portal-7", so the exchange for "tmp" finds
    // nothing and stays silent. The second exchange gives the item the ID d9, appends it to the
    // list, fires, and then takes it out of the uploads.
    storage.updateDocumentList({{"d1", "One"}});
    storage.addUploadingItem(uploading("tmp", "up.pdf"), "tmp");
    storage.renameUploadingItem("tmp", "portal-7");
    updates = 0;
    storage.exchangeDocumentItem("tmp", "d9");
    EXPECT_EQ(updates, 0);
    storage.exchangeDocumentItem("portal-7", "d9");
    EXPECT_EQ(updates, 1);
    // The slot saw the item in both places: it fires between the two steps.
    EXPECT_EQ(seen, (std::vector<std::string>{"d1", "d9", "d9"}));
    EXPECT_FALSE(storage.hasUploadingItem("portal-7"));
    const auto ids = idsOf(storage.getDocumentList());
    EXPECT_EQ(ids.ids, (std::vector<std::string>{"d1", "d9"}));
    EXPECT_EQ(ids.states.back(), WB_HOT_DOCUMENT_STATE_STANDBY);
}

// A rename with an empty ID on either side, or from a key that isn't there, changes nothing.
// Renaming onto a key in use replaces its entry: after "tmp" becomes "y", the item found under "y"
// is up.pdf and y.pdf is gone.
TEST_F(HotStorageTest, RenameNeedsBothIdsAndAnExistingKey)
{
    const auto item = uploading("tmp", "up.pdf");
    storage.addUploadingItem(item, "tmp");
    storage.renameUploadingItem("", "x");
    storage.renameUploadingItem("tmp", "");
    storage.renameUploadingItem("other", "x");
    EXPECT_TRUE(storage.hasUploadingItem("tmp"));
    EXPECT_FALSE(storage.hasUploadingItem("x"));
    EXPECT_FALSE(storage.hasUploadingItem(""));
    storage.addUploadingItem(uploading("y", "y.pdf"), "y");
    storage.renameUploadingItem("tmp", "y");
    EXPECT_EQ(storage.removeUploadingItem("y"), item);
    EXPECT_FALSE(storage.removeUploadingItem("tmp"));
}

TEST(HotStorageDownloader, ReachesListItemsOnlyAndLaterOnes)
{
    // A document makes a thumbnail only with a session and a living downloader.
    const auto session = libqorvwb::LiveServerSession::create(boost::make_shared<ostra::testing::InlineDispatcher>());
    HotDocumentDataStorage storage(session);
    auto downloader = boost::make_shared<NullDownloader>();
    storage.setDownloader(downloader);
    const auto upload = uploading("tmp", "up.pdf");
    // The upload gets its session by hand, so that once it is in standby the downloader is the
    // only thing it lacks.
    upload->getDocument()->setSession(session);
    storage.addUploadingItem(upload, "tmp");
    storage.updateDocumentList({{"d1", "One"}});
    // Both ways into the list, the server's update and a single add, come after setDownloader and
    // must still hand the downloader on.
    storage.addDocumentItem(boost::make_shared<HotDocumentItem>(key_string("d2"), "Two", "conf", session));
    const auto list = storage.getDocumentList();
    for (const auto& item : *list) {
        EXPECT_EQ(static_cast<bool>(item->getThumbnail()), item != upload) << item->getTitle();
    }
    // Standby alone does not help: the storage has not given its downloader to an item among the
    // uploads.
    upload->setState(WB_HOT_DOCUMENT_STATE_STANDBY);
    EXPECT_FALSE(upload->getThumbnail());
    // Moving into the list is what supplies the downloader, so the same item can make a thumbnail
    // from here on.
    storage.exchangeDocumentItem("tmp", "d3");
    EXPECT_TRUE(upload->getThumbnail());
    EXPECT_EQ(idsOf(storage.getDocumentList()).ids, (std::vector<std::string>{"d1", "d2", "d3"}));
    // Every call makes a new one; none without a living downloader.
    EXPECT_NE(upload->getThumbnail(), upload->getThumbnail());
    // This drops the last owner. The storage and its items must not keep the downloader alive
    // themselves, or the next check would still get a thumbnail.
    downloader.reset();
    EXPECT_FALSE(upload->getThumbnail());
}

// The list is empty before and after, so an update fires even when nothing differs.
TEST_F(HotStorageTest, EmptyServerListStillFires)
{
    storage.updateDocumentList({});
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(storage.getDocumentList()->empty());
}

}  // namespace
