#pragma once

#include "managed/glue/CallbackCliWrapper.h"

#include "client/IWBEventSink.h"
#include "client/WhiteboardClient.h"
#include "common/Downloader.h"
#include "common/IDispatcher.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

namespace libqorvwbWrapper::glue {

// Owns a managed handle from here on.
boost::shared_ptr<ManagedHandle> own(qorvwbcli_handle handle);

// The core's hand-over onto the front end's user-interface thread.
class UIDispatcher : public ostra::core::utils::IDispatcher {
public:
    explicit UIDispatcher(qorvwbcli_handle dispatcher) : dispatcher(dispatcher) {}
    void invoke(const ostra::core::platform::Action& action) override;

private:
    ManagedHandle dispatcher;
};

// The front end's downloader of page images.
class DownloaderWrapper : public ostra::core::whiteboard::Downloader {
public:
    explicit DownloaderWrapper(boost::shared_ptr<ManagedHandle> downloader) : downloader(std::move(downloader)) {}
    void download(std::string& url, std::string& dirName, std::function<void(std::string&)> completion) override;

private:
    boost::shared_ptr<ManagedHandle> downloader;
};

// The front end's sharing notices; a shared document gets its editor here,
// with a downloader of its own over the front end's.
class WBEventSinkWrapper : public IWBEventSink {
public:
    struct Callbacks {
        boost::shared_ptr<ManagedHandle> startShare;
        boost::shared_ptr<ManagedHandle> willPublish;
        boost::shared_ptr<ManagedHandle> unshare;
        boost::shared_ptr<ManagedHandle> downloader;
    };

    WBEventSinkWrapper(const Callbacks& callbacks, boost::weak_ptr<ostra::core::whiteboard::WhiteboardClient> client);

    void onStartShareDocument(const std::string& documentID, const std::string& publishedPageID) override;
    void onWillPublishRecieved(const std::string& documentID) override;
    void onUnShareDocument(const std::string& documentID) override;

private:
    const boost::shared_ptr<ManagedHandle> startShare;
    const boost::shared_ptr<ManagedHandle> willPublish;
    const boost::shared_ptr<ManagedHandle> unshare;
    const boost::shared_ptr<ManagedHandle> downloader;
    const boost::weak_ptr<ostra::core::whiteboard::WhiteboardClient> client;
};

}  // namespace libqorvwbWrapper::glue
