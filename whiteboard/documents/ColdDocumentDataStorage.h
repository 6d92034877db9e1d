#pragma once

#include "common/Downloader.h"
#include "whiteboard/documents/IColdDocumentDataStorage.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <mutex>

namespace libqorvwb {
class LiveServerSession;
}

namespace ostra::core::whiteboard {

// The personal documents as the portal last listed them. It copies every
// list it is given and hands out copies, so no caller shares its vector.
class ColdDocumentDataStorage : public IColdDocumentDataStorage {
public:
    explicit ColdDocumentDataStorage(boost::shared_ptr<libqorvwb::LiveServerSession> session);

    boost::shared_ptr<ColdDocumentList> getDocumentList() override;

    // Every item gets the stored downloader.
    void setDocumentList(boost::shared_ptr<ColdDocumentList> documents);
    void setDownloader(boost::weak_ptr<Downloader> downloader);

private:
    void handDownloader();

    std::recursive_mutex mutex_;
    // Kept alive for the items, though the storage itself does not use it.
    const boost::shared_ptr<libqorvwb::LiveServerSession> session_;
    boost::shared_ptr<ColdDocumentList> documentList_;
    boost::weak_ptr<Downloader> downloader_;
};

}  // namespace ostra::core::whiteboard
