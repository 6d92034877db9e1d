#pragma once

#include "Svg.h"
#include "whiteboard/pages/IPageEditor.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace host {

// One page as a picture: its background, its annotations and the pointers,
// each layer a list of SVG elements.
struct PagePicture {
    std::string pageID;
    std::string title;
    float width = 0;
    float height = 0;
    std::vector<svg::Layer> layers;

    std::string svg() const;
};

// What the page editor's layers hold now; call on the participant's
// user-interface thread. A downloaded background is referred to relative to
// pictureFolder, where the picture goes; a pointer listed in moved is shown
// where it moved to.
PagePicture picturePage(ostra::core::whiteboard::IPageEditor& page, const std::filesystem::path& pictureFolder,
                        const std::map<std::string, WBFloatPoint>& moved = {});

// The marks, each as "<layer>: <element>", that one picture holds and the
// other does not (counted, so a mark held twice differs from one held once).
struct PictureDifference {
    std::vector<std::string> onlyFirst;
    std::vector<std::string> onlySecond;
    bool sizesDiffer = false;
    bool empty() const { return onlyFirst.empty() && onlySecond.empty() && !sizesDiffer; }
};

PictureDifference compare(const PagePicture& first, const PagePicture& second);

}  // namespace host
