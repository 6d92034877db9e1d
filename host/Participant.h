#pragma once

#include "HttpDownloader.h"
#include "PagePicture.h"
#include "Transcript.h"
#include "WorkLoop.h"
#include "client/IWBEventSink.h"
#include "client/WhiteboardClient.h"
#include "whiteboard/documents/IDocumentEditor.h"

#include <boost/shared_ptr.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace host {

// One participant as a front end runs it: its own user-interface loop, a
// facade, an event sink, a page-image downloader, and the document editor of
// the shared document (opened when the sink hears that a document is shared).
// Everything it hears goes into the transcript under its name. The facade
// and the editor are touched on the user-interface loop only.
class Participant {
public:
    // folder: where its page images and pictures go; proxy: the downloader's
    // (see HttpDownloader).
    Participant(std::string name, Transcript& transcript, std::filesystem::path folder, std::string proxy);
    // Lets the editor and facade go on the user-interface loop, then ends the
    // downloads and the loop.
    ~Participant();

    Participant(const Participant&) = delete;
    Participant& operator=(const Participant&) = delete;

    void onUi(const std::function<void()>& work) { ui_.run(work); }
    // Polls condition on the user-interface loop until it holds.
    bool waitUntil(const std::function<bool()>& condition, double seconds = 10);
    void say(const std::string& text) { transcript_.line(name, text); }
    // The transcript's lines so far, for waiting on what comes after them.
    std::size_t mark() const { return transcript_.size(); }
    bool heard(const std::string& prefix, std::size_t after = 0, double seconds = 10)
    {
        return transcript_.waitFor(name, prefix, after, seconds);
    }
    // A callback that says "<what>: true|false".
    ostra::core::whiteboard::WhiteboardClient::ResultCallback result(const std::string& what);

    // On the user-interface loop: a document editor for the document,
    // subscribed, replacing the one before.
    void openEditor(const std::string& documentID);
    // The page shown, empty before the editor has pages.
    boost::shared_ptr<ostra::core::whiteboard::IPageEditor> currentPage();
    // Every page of the editor, pictured and titled (on the user-interface loop).
    std::vector<PagePicture> pictures();
    const std::filesystem::path& folder() const { return folder_; }
    // Releases the editor and the facade on the user-interface loop.
    void release();

    const std::string name;
    boost::shared_ptr<ostra::core::whiteboard::WhiteboardClient> client;
    boost::shared_ptr<ostra::core::whiteboard::IDocumentEditor> editor;
    std::string editorDocument;
    // Where the others' pointers are: a pointer that moves keeps its object
    // and announces the move only.
    std::map<std::string, WBFloatPoint> pointers;

private:
    class Sink;

    void connectEvents();
    void watchPage(const boost::shared_ptr<ostra::core::whiteboard::IPageEditor>& page);

    Transcript& transcript_;
    const std::filesystem::path folder_;
    WorkLoop ui_;
    boost::shared_ptr<HttpDownloader> downloader_;
    boost::shared_ptr<IWBEventSink> sink_;
};

}  // namespace host
