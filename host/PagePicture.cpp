/*
 * Turns a page editor's canvases into layers of SVG elements and compares two such pictures.
 * picturePage reads the background, annotation and overlay canvases, and element picks the SVG
 * form by the interface an annotation has. compare works on the element texts, so two annotations
 * count as equal when they are drawn alike, whatever their IDs.
 */
#include "PagePicture.h"

#include "whiteboard/annotations/IBackgroundAnnotation.h"
#include "whiteboard/annotations/IFreehandAnnotation.h"
#include "whiteboard/annotations/IPointerAnnotation.h"
#include "whiteboard/annotations/IShapeToolAnnotation.h"
#include "whiteboard/annotations/ITextAnnotation.h"

#include <algorithm>
#include <iterator>

namespace host {
namespace {

using namespace ostra::core::whiteboard;
namespace fs = std::filesystem;

std::string backgroundElement(IBackgroundAnnotation& background, const fs::path& pictureFolder, float width,
                              float height)
{
    const fs::path file = background.getPath();
    if (file.empty()) {
        return "<rect x=\"0\" y=\"0\" width=\"" + svg::number(width) + "\" height=\"" + svg::number(height) +
               "\" fill=\"#ffffff\"/>";
    }
    // Only named in a note; the PDF page itself is not drawn.
    if (background.getBackgroundType() == WB_BACKGROUND_TYPE_PDF) {
        return svg::note("PDF page " + file.filename().string(), width, height);
    }
    // With pictureFolder out/bob, the file out/bob/conf/1.png becomes conf/1.png, so the same
    // image in two participants' folders gives equal texts. lexically_relative answers an empty
    // path when it finds no way, as between an absolute and a relative path; then the file's own
    // path is used. generic_string writes forward slashes, as a link in an SVG needs.
    const fs::path relative = file.lexically_relative(pictureFolder);
    return svg::image((relative.empty() ? file : relative).generic_string(), width, height);
}

// An empty answer means there is nothing to draw, which covers any kind of annotation not handled
// here; addElements leaves it out.
std::string element(const boost::shared_ptr<IEditAnnotation>& annotation, const std::map<std::string, WBFloatPoint>& moved)
{
    if (const auto stroke = boost::dynamic_pointer_cast<IFreehandAnnotation>(annotation)) {
        std::vector<svg::Point> points;
        for (const auto& p : stroke->getPoints()) {
            points.push_back({p.x, p.y});
        }
        return svg::freehand(stroke->getX(), stroke->getY(), points, stroke->getColor(), stroke->getWeight());
    }
    if (const auto shape = boost::dynamic_pointer_cast<IShapeToolAnnotation>(annotation)) {
        return svg::shape(shape->getShapeType(), shape->getX(), shape->getY(), shape->getWidth(), shape->getHeight(),
                          shape->getColor(), shape->getWeight());
    }
    if (const auto text = boost::dynamic_pointer_cast<ITextAnnotation>(annotation)) {
        return svg::text(text->getX(), text->getY(), text->getText(), text->getColor(), text->getWeight());
    }
    if (const auto pointer = boost::dynamic_pointer_cast<IPointerAnnotation>(annotation)) {
        // moved is looked up by annotation ID and wins over the pointer's own position.
        const auto found = moved.find(pointer->getID());
        const WBFloatPoint at = found == moved.end() ? pointer->getCurrent() : found->second;
        return svg::pointer(at.x, at.y);
    }
    return "";
}

void addElements(const boost::shared_ptr<IViewerCanvas>& canvas, const std::map<std::string, WBFloatPoint>& moved,
                 svg::Layer& layer)
{
    if (!canvas) {
        return;
    }
    // The canvas's order is kept, since SVG paints later elements over earlier ones.
    for (const auto& annotation : canvas->getAnnotations()) {
        const std::string shown = annotation ? element(annotation, moved) : "";
        if (!shown.empty()) {
            layer.elements.push_back(shown);
        }
    }
}

// Sorted because set_difference needs sorted input. This drops the order of drawing, so pictures
// that differ only in stacking compare as equal. The layer name keeps equal elements on different
// layers apart.
std::vector<std::string> marks(const PagePicture& picture)
{
    std::vector<std::string> all;
    for (const auto& layer : picture.layers) {
        for (const auto& e : layer.elements) {
            all.push_back(layer.name + ": " + e);
        }
    }
    std::sort(all.begin(), all.end());
    return all;
}

}  // namespace

std::string PagePicture::svg() const { return svg::document(title, width, height, layers); }

// title is not set here; it stays empty until the caller fills it in.
PagePicture picturePage(IPageEditor& page, const fs::path& pictureFolder,
                        const std::map<std::string, WBFloatPoint>& moved)
{
    PagePicture picture;
    picture.pageID = page.getID();
    picture.width = page.getSize().width;
    picture.height = page.getSize().height;

    svg::Layer background{"background", {}};
    if (const auto canvas = page.getBackgroundCanvas()) {
        for (const auto& annotation : canvas->getAnnotations()) {
            if (const auto image = boost::dynamic_pointer_cast<IBackgroundAnnotation>(annotation)) {
                background.elements.push_back(
                    backgroundElement(*image, pictureFolder, picture.width, picture.height));
            }
        }
    }
    // Covers both a missing canvas and one without a background annotation. The note is a mark
    // like any other, so a background that only one side has shows up in compare.
    if (background.elements.empty()) {
        background.elements.push_back(svg::note("no background (yet)", picture.width, picture.height));
    }
    svg::Layer annotations{"annotations", {}};
    addElements(page.getCanvas(), moved, annotations);
    // This participant's own pointer and the others' are one layer to look at.
    svg::Layer pointers{"pointers", {}};
    addElements(page.getOverlayCanvas(), moved, pointers);
    addElements(page.getOverlayTempCanvas(), moved, pointers);
    picture.layers = {background, annotations, pointers};
    return picture;
}

// With marks x, x, y against x, z, onlyFirst gets x, y and onlySecond gets z. pageID and title
// play no part in the result.
PictureDifference compare(const PagePicture& first, const PagePicture& second)
{
    PictureDifference difference;
    const auto a = marks(first);
    const auto b = marks(second);
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(difference.onlyFirst));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(difference.onlySecond));
    difference.sizesDiffer = first.width != second.width || first.height != second.height;
    return difference;
}

}  // namespace host
