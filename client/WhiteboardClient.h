#pragma once

#include "client/IWBEventSink.h"
#include "common/Downloader.h"
#include "common/Event.h"
#include "common/Export.h"
#include "common/IDispatcher.h"
#include "common/KeyString.h"
#include "common/WhiteboardLogLevel.h"
#include "whiteboard/documents/IColdDocumentDataStorage.h"
#include "whiteboard/documents/IDocumentEditor.h"
#include "whiteboard/documents/IHotDocumentDataStorage.h"

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <functional>
#include <string>

namespace libqorvwb {
class LiveServerSession;
}

namespace ostra::core::whiteboard {

class DrawingToolSelector;

// The core's exported facade: the one object a host drives. Every result
// comes back as one of its events or a call of the host's event sink, on the
// host's user-interface thread. The wrapper calls these operations by
// position, so their order is fixed.
class QORVWB_API WhiteboardClient {
public:
    class Implements;

    using StorageEvent = utils::Event<void(boost::shared_ptr<IHotDocumentDataStorage>)>;
    using TextEvent = utils::Event<void(std::string)>;
    using ResultCallback = boost::shared_ptr<std::function<void(bool)>>;
    using UploadCallback = boost::shared_ptr<
        std::function<void(std::string documentID, std::string title, bool success, std::string reason)>>;
    using ColdListCallback =
        boost::shared_ptr<std::function<void(boost::shared_ptr<IColdDocumentDataStorage>, bool)>>;

    WhiteboardClient();
    WhiteboardClient(const WhiteboardClient&);
    WhiteboardClient& operator=(const WhiteboardClient&);
    // Releasing the last reference ends the session and whatever it still runs.
    virtual ~WhiteboardClient();

    virtual void setEventSink(boost::weak_ptr<IWBEventSink> sink) = 0;
    virtual void setDownloader(boost::shared_ptr<Downloader> downloader) = 0;
    virtual boost::shared_ptr<IHotDocumentDataStorage> getHotDocumentDataStorage() = 0;
    virtual boost::shared_ptr<IColdDocumentDataStorage> getColdDocumentDataStorage() = 0;
    virtual void setProxySetting(const std::string& address, const std::string& port, const std::string& id,
                                 const std::string& password) = 0;
    virtual bool connectToLiveServer(const std::string& uri, const std::string& conferenceID,
                                     const std::string& token, const std::string& participantID) = 0;
    virtual bool reconnectToLiveServer() = 0;
    // Spelled so.
    virtual void connectToPotalServer(const std::string& uri, const std::string& conferenceID,
                                      const std::string& token) = 0;
    virtual void disconnectToPortalServer() = 0;
    // The new document is listed as an upload in progress until the live
    // server has it; the callback hears the portal's answer.
    virtual bool documentUploadRequest(UploadCallback callback, const std::string& fileName,
                                       const boost::filesystem::path& filePath) = 0;
    virtual bool listenToDocumentCreate(const std::string& documentID) = 0;
    virtual bool openDocumentRequest(ResultCallback callback, const std::string& documentID) = 0;
    virtual DrawingToolSelector*& drawingToolSelector() = 0;
    virtual bool handWritingRequest() = 0;
    virtual bool startShareDocumentRequest(ResultCallback callback, const std::string& documentID) = 0;
    virtual bool unshareDocumentRequest(ResultCallback callback, const std::string& documentID) = 0;
    virtual bool startSketchBook(ResultCallback callback) = 0;
    virtual bool closeWhiteboardConnection(ResultCallback callback) = 0;
    virtual void updateColdDocumentList(ColdListCallback callback) = 0;
    virtual void deleteDocumentRequest(const std::string& documentID, ResultCallback callback) = 0;
    virtual boost::shared_ptr<libqorvwb::LiveServerSession> getLiveServerSession() = 0;
    virtual boost::shared_ptr<IDocumentEditor> createDocumentEditor(boost::shared_ptr<Downloader> downloader) = 0;

    // Never fired; they hold their places.
    virtual utils::Event<void(utils::key_string)>& reservedKeyEvent() = 0;
    virtual utils::Event<void()>& reservedEvent() = 0;
    virtual StorageEvent& noticeDocumentListEvent() = 0;
    virtual TextEvent& noticeDocumentCreatedEvent() = 0;
    // With the reason and the upload's title.
    virtual utils::Event<void(boost::shared_ptr<IHotDocumentDataStorage>, std::string, std::string)>&
    noticeDocumentCreationFailedEvent() = 0;
    // With the upload's ID and the document's new ID.
    virtual utils::Event<void(std::string, std::string)>& willOpenDocumentRecieveEvent() = 0;
    virtual StorageEvent& openDocumentEvent() = 0;
    virtual StorageEvent& deleteDocumentEvent() = 0;
    virtual utils::Event<void()>& becomePublisherEvent() = 0;
    // After it the facade holds new, empty storages.
    virtual TextEvent& disconnectToLiveServerEvent() = 0;
    virtual TextEvent& connectFailedToLiveServerEvent() = 0;
    virtual StorageEvent& hotDocumentListUpdateEvent() = 0;

    static boost::shared_ptr<WhiteboardClient> createInstance(
        const boost::shared_ptr<utils::IDispatcher>& dispatcher);
    // Logging, for the host's first calls. None of them throws.
    static void setOutputLogLevel(WhiteboardLogLevel_tag level);
    static bool startFileLogging(const char* logFileBasePath, unsigned int maxLogFileSize,
                                 unsigned int maxLogFileCount);
    static void stopFileLogging();
};

}  // namespace ostra::core::whiteboard
