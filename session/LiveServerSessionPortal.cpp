/*
 * Runs the session's HTTP side: it keeps one portal client and sends document list, document data
 * and upload requests through it. connectToPotalServer has to come first, since it stores the
 * token and conference ID that the requests use and creates the client. Each request takes its own
 * reference to the client, builds an action from the stored values and returns at once with the
 * client's verdict on sending; the record arrives later through the callback. proxyLock_ guards
 * the proxy and the client, stateLock_ the token and conference ID, and the code here takes them
 * one after the other, never nested.
 */
#include "session/LiveServerSession.h"

#include "common/Log.h"
#include "session/portal/N7ClientEnv.h"
#include "session/portal/PortalCompletion.h"
#include "session/portal/ReadPortalPage.h"
#include "session/portal/WBPortalActions.h"
#include "whiteboard/wire/DocumentModelReader.h"
#include "whiteboard/wire/JsonRead.h"

#include <boost/make_shared.hpp>

namespace libqorvwb {

using ostra::core::utils::logError;
using ostra::core::utils::N7ClientEnv;
using ostra::core::whiteboard::readArray;
using ostra::core::whiteboard::readDocument;
using ostra::core::whiteboard::readObject;
using ostra::core::whiteboard::readPortalPage;
using namespace ostra::core::whiteboard::portal::server;

void LiveServerSession::connectToPotalServer(const std::string& uri, const std::string& conferenceID,
                                             const std::string& token)
{
    boost::shared_ptr<ostra::ProxySetting> proxy;
    {
        const std::lock_guard<std::recursive_mutex> lock(proxyLock_);
        // With no proxy configured a default ProxySetting stands in, so the client is given an
        // object in either case.
        proxy = proxy_ ? proxy_ : boost::make_shared<ostra::ProxySetting>();
    }
    {
        const std::lock_guard<std::recursive_mutex> lock(stateLock_);
        portalToken_ = token;
        conferenceID_ = conferenceID;
    }
    // Built with no lock held; proxyLock_ is taken again only for the swap. Until then other
    // threads keep getting the previous client from portal().
    auto portal = boost::make_shared<N7ClientEnv>(uri, proxy, dispatcher_, portalSettings_);
    {
        const std::lock_guard<std::recursive_mutex> lock(proxyLock_);
        portal_.swap(portal);
    }
    // The replaced side, if any, ends here, outside the lock.
}

void LiveServerSession::disconnectToPortalServer()
{
    // Declared outside the locked block, so that the session's reference is released after the
    // lock. A request that already took its own reference from portal() keeps the client alive
    // until it is done. With no client this does nothing.
    boost::shared_ptr<N7ClientEnv> dropped;
    {
        const std::lock_guard<std::recursive_mutex> lock(proxyLock_);
        dropped.swap(portal_);
    }
}

// The settings are handed over when connectToPotalServer builds the client, so they have to be set
// before that call.
void LiveServerSession::setPortalSettings(const ostra::core::utils::PortalSettings& settings)
{
    portalSettings_ = settings;
}

// Returns a shared reference taken under the lock, or null before a connect and after a
// disconnect. Callers test it and then work on their copy, which a concurrent disconnect cannot
// take away.
boost::shared_ptr<N7ClientEnv> LiveServerSession::portal()
{
    const std::lock_guard<std::recursive_mutex> lock(proxyLock_);
    return portal_;
}

boost::shared_ptr<ostra::core::utils::IDispatcher> LiveServerSession::dispatcher() const { return dispatcher_; }

bool LiveServerSession::getPersonalDocumentList(PortalCallback<PSGetPersonalDocumentList_tag> callback)
{
    const auto client = portal();
    if (!client) {
        logError("WBActionGetPersonalDocumentList webAccess nullptr");
        return false;
    }
    // Keeps token and conference ID a matching pair while the action is built, as a connect
    // replaces both under this lock.
    const std::lock_guard<std::recursive_mutex> lock(stateLock_);
    auto action = boost::make_shared<WBActionGetPersonalDocumentList>(portalToken_, conferenceID_);
    // The closure holds the action, because completeAction works on it when the answer comes, long
    // after this method may have returned. The callback is dereferenced without a test and must
    // not be null.
    return client->send(action->params, [action, callback](const picojson::value& answer,
                                                           N7ClientHttpResult_tag result) {
        (*callback)(completeAction<PSGetPersonalDocumentList_tag>(
            "WBActionGetPersonalDocumentList", *action, answer, result,
            [&](PSGetPersonalDocumentList_tag& record) { record.documents = std::move(action->documents); }));
    });
}

bool LiveServerSession::getDocumentData(const std::string& documentID,
                                        PortalCallback<PSGetDocumentData_tag> callback)
{
    const auto client = portal();
    if (!client) {
        return false;
    }
    const std::lock_guard<std::recursive_mutex> lock(stateLock_);
    auto action = boost::make_shared<WBActionGetDocumentData>(portalToken_, conferenceID_, documentID);
    return client->send(action->params, [action, callback](const picojson::value& answer,
                                                           N7ClientHttpResult_tag result) {
        (*callback)(completeAction<PSGetDocumentData_tag>(
            "WBActionGetDocumentData", *action, answer, result, [&](PSGetDocumentData_tag& record) {
                // The answer has to hold an object "document" and an array "pages". Pages are
                // appended in the order of the array, and an empty array leaves record.pages
                // empty.
                const picojson::value& data = readObject(action->data);
                record.document = readDocument(readObject(data, "document"));
                for (const picojson::value& page : readArray(data, "pages")) {
                    record.pages.push_back(readPortalPage(page));
                }
            }));
    });
}

bool LiveServerSession::uploadDocument(PortalCallback<PSAddDocument_tag> callback, const std::string& fileName,
                                       const boost::filesystem::path& path)
{
    const auto client = portal();
    if (!client) {
        logError("uploadDocument webAccess nullptr");
        return false;
    }
    const std::lock_guard<std::recursive_mutex> lock(stateLock_);
    auto action = boost::make_shared<WBActionAddDocument>(portalToken_, conferenceID_, fileName);
    // The action describes the upload by fileName, while path says where the content is found
    // locally; the two names need not agree.
    return client->upload(action->params, fileName, path,
                          [action, callback](const picojson::value& answer, N7ClientHttpResult_tag result) {
                              (*callback)(completeAction<PSAddDocument_tag>(
                                  "uploadDocument", *action, answer, result, [&](PSAddDocument_tag& record) {
                                      record.documentID = action->documentID;
                                      record.title = action->title;
                                  }));
                          });
}

}  // namespace libqorvwb
