#pragma once

#include "common/Downloader.h"
#include "session/LiveServerMessages.h"
#include "whiteboard/documents/HotDocumentItem.h"
#include "whiteboard/documents/IHotDocumentDataStorage.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ostra::core::whiteboard {

// The conference's documents as the live server lists them, and this
// participant's uploads until the conference has them. Every operation holds
// the storage's recursive mutex, also while it fires: slots run with the
// storage locked and may call it again. IDs compare by text.
class HotDocumentDataStorage : public IHotDocumentDataStorage {
public:
    explicit HotDocumentDataStorage(boost::shared_ptr<libqorvwb::LiveServerSession> session);

    boost::shared_ptr<HotDocumentList> getDocumentList() override;
    HotDocumentListEvent& onDocumentListUpdate() override;

    // For the items of the list, not the uploads.
    void setDownloader(boost::weak_ptr<Downloader> downloader);
    void setConferenceId(const std::string& conferenceID);
    // Replaces the list, every record a new item in standby; fires.
    void updateDocumentList(const std::vector<live::server::LSNoticeDocumentItem_tag>& documents);
    void addDocumentItem(boost::shared_ptr<IHotDocumentItem> item);
    boost::shared_ptr<IHotDocumentItem> removeDocumentItem(const std::string& documentID);
    bool hasDocumentItem(const std::string& documentID);
    void setDocumentState(const std::string& documentID, WBHotDocumentState_tag state);

    void addUploadingItem(boost::shared_ptr<HotDocumentItem> item, const std::string& uploadID);
    boost::shared_ptr<HotDocumentItem> removeUploadingItem(const std::string& uploadID);
    bool hasUploadingItem(const std::string& uploadID);
    void renameUploadingItem(const std::string& oldID, const std::string& newID);
    // The upload joins the list under its final ID, in standby; fires once.
    void exchangeDocumentItem(const std::string& uploadID, const std::string& documentID);

private:
    HotDocumentList::iterator find(const std::string& documentID);

    std::recursive_mutex mutex_;
    HotDocumentListEvent documentListUpdate_;
    const boost::shared_ptr<libqorvwb::LiveServerSession> session_;
    boost::weak_ptr<Downloader> downloader_;
    std::string conferenceID_;
    boost::shared_ptr<HotDocumentList> documentList_;
    std::map<std::string, boost::shared_ptr<HotDocumentItem>> uploadingItems_;
};

}  // namespace ostra::core::whiteboard
