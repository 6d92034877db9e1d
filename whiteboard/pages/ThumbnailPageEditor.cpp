#include "whiteboard/pages/ThumbnailPageEditor.h"

#include "common/HandOver.h"
#include "common/LogLine.h"
#include "whiteboard/pages/AnnotationFactory.h"
#include "whiteboard/annotations/BackgroundAnnotation.h"
#include "whiteboard/wire/CheckedNumber.h"
#include "whiteboard/pages/PageEditor.h"

#include <boost/make_shared.hpp>

#include <atomic>
#include <memory>

namespace ostra::core::whiteboard {

namespace {

WBBackgroundType_tag backgroundTypeOf(const std::string& contentType)
{
    if (contentType.empty()) {
        return WB_BACKGROUND_TYPE_NON;
    }
    return contentType == "application/pdf" ? WB_BACKGROUND_TYPE_PDF : WB_BACKGROUND_TYPE_IMG;
}

void placeBackground(const boost::shared_ptr<PageEditor>& editor, const std::string& path,
                     WBBackgroundType_tag type)
{
    editor->getBackgroundCanvas()->addAnnotation(
        boost::make_shared<BackgroundAnnotation>(editor->getID(), path, type));
}

// The downloader may call back on any thread, and more than once.
std::function<void(std::string&)> backgroundCompletion(boost::shared_ptr<PageEditor> editor,
                                                       WBBackgroundType_tag type,
                                                       boost::weak_ptr<utils::IDispatcher> dispatcher)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    return [editor, type, dispatcher, done](std::string& path) {
        if (done->exchange(true)) {
            return;
        }
        const auto alive = dispatcher.lock();
        if (!alive) {
            utils::logDebug("Thumbnail background dropped : no dispatcher");
            return;
        }
        const std::string localPath = path;
        utils::handOver(*alive, [editor, type, localPath] { placeBackground(editor, localPath, type); });
    };
}

}  // namespace

void createThumbnailPageEditor(const iPage& page, const boost::weak_ptr<Downloader>& downloader,
                               std::string contentType, std::string background,
                               std::string folderName,
                               std::function<void(boost::shared_ptr<IPageEditor>)> onCreated,
                               std::function<void(bool)> onCompleted,
                               boost::weak_ptr<utils::IDispatcher> dispatcher)
{
    WBFloatSize size{};
    try {
        size = {toFiniteFloat(page.size.height, "height"), toFiniteFloat(page.size.width, "width")};
    } catch (const std::exception& e) {
        utils::logError("[createThumbnailPageEditor] Unusable page size : {0}", std::string(e.what()));
        onCreated({});
        onCompleted(false);
        return;
    }
    const auto editor = boost::make_shared<PageEditor>(page.id, size);
    onCreated(editor);

    const WBBackgroundType_tag type = backgroundTypeOf(contentType);
    const auto host = downloader.lock();
    if (!host) {
        utils::logDebug("Can not use downloader in Thumbnail");
    } else {
        utils::logDebug("Can use downloader in Thumbnail");
        utils::logDebug("BG Save Directory : {0}", folderName);
        if (background.empty()) {
            placeBackground(editor, std::string(), WB_BACKGROUND_TYPE_NON);
        } else {
            host->download(background, folderName, backgroundCompletion(editor, type, dispatcher));
        }
    }

    const auto canvas = editor->getCanvas();
    for (const iAnnotation& annotation : page.annotations) {
        try {
            createEditAnnotation(annotation, canvas);
        } catch (const std::exception& e) {
            utils::logLine(spdlog::level::err, "[createThumbnailPageEditor] Annotation {0} left out : {1}",
                               annotation.id, e.what());
        }
    }
    onCompleted(true);
}

}  // namespace ostra::core::whiteboard
