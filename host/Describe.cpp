/*
 * Turns annotations and document lists into one-line texts for the transcript. Some callers wait
 * for parts of these lines, so the wording and the order of the fields are more than decoration.
 */
#include "Describe.h"

#include "Svg.h"
#include "whiteboard/annotations/IFreehandAnnotation.h"
#include "whiteboard/annotations/IPointerAnnotation.h"
#include "whiteboard/annotations/IShapeToolAnnotation.h"
#include "whiteboard/annotations/ITextAnnotation.h"

namespace host {
namespace {

using namespace ostra::core::whiteboard;

std::string at(float x, float y) { return "(" + svg::number(x) + ", " + svg::number(y) + ")"; }

const char* shapeName(WhiteboardShapeToolType_tag type)
{
    // Indexed by the enum's value, so the names have to stay in the enum's order.
    static const char* const names[] = {"line",          "cross",  "rectangle",   "rectangle outline",
                                        "triangle",      "triangle outline", "circle", "circle outline",
                                        "star",          "star outline"};
    // The range is tested before the lookup, so a value outside the table gives "shape" and never
    // reads past its end.
    return type >= 0 && type <= WB_SHAPE_TOOL_TYPE_STAR_LINE ? names[type] : "shape";
}

const char* stateName(WBHotDocumentState_tag state)
{
    switch (state) {
    case WB_HOT_DOCUMENT_STATE_UPLOADING:
        return "uploading";
    case WB_HOT_DOCUMENT_STATE_STANDBY:
        return "standby";
    case WB_HOT_DOCUMENT_STATE_PUBLISH:
        return "shared";
    default:
        return "unknown";
    }
}

}  // namespace

std::string describeAnnotation(const boost::shared_ptr<IEditAnnotation>& annotation)
{
    if (!annotation) {
        return "nothing";
    }
    const std::string id = annotation->getID();
    // Each cast gives null for another kind, so the first match decides and the last line covers
    // the kinds not named here.
    if (const auto stroke = boost::dynamic_pointer_cast<IFreehandAnnotation>(annotation)) {
        return "freehand stroke " + id + " of " + std::to_string(stroke->getPoints().size()) + " points from " +
               at(stroke->getX(), stroke->getY());
    }
    if (const auto shape = boost::dynamic_pointer_cast<IShapeToolAnnotation>(annotation)) {
        // shapeName returns a plain char pointer, and two of those cannot be joined with +, hence
        // the std::string. The size goes through at() too and reads like "by (100, 50)".
        return shapeName(shape->getShapeType()) + std::string(" ") + id + " at " + at(shape->getX(), shape->getY()) +
               " by " + at(shape->getWidth(), shape->getHeight());
    }
    if (const auto text = boost::dynamic_pointer_cast<ITextAnnotation>(annotation)) {
        return "text " + id + " \"" + text->getText() + "\" at " + at(text->getX(), text->getY());
    }
    if (const auto pointer = boost::dynamic_pointer_cast<IPointerAnnotation>(annotation)) {
        return "pointer " + id + " at " + at(pointer->getCurrent().x, pointer->getCurrent().y);
    }
    return "annotation " + id;
}

std::string describeList(const boost::shared_ptr<IHotDocumentDataStorage>& storage)
{
    // A missing list reads "(no list)", one without entries "(empty)", so the transcript keeps the
    // two apart.
    if (!storage) {
        return "(no list)";
    }
    std::string out;
    const auto list = storage->getDocumentList();
    for (const auto& item : *list) {
        const bool uploading = item->getState() == WB_HOT_DOCUMENT_STATE_UPLOADING;
        // Gives, for example, deck "Quarterly deck" shared, notes "Notes" standby. An upload in
        // progress starts with its title instead of an ID.
        out += (out.empty() ? "" : ", ") + (uploading ? std::string() : item->getDocumentID().str() + " ") + "\"" +
               item->getTitle() + "\" " + stateName(item->getState());
    }
    return out.empty() ? "(empty)" : out;
}

std::string describeList(const boost::shared_ptr<IColdDocumentDataStorage>& storage)
{
    if (!storage) {
        return "(no list)";
    }
    std::string out;
    const auto list = storage->getDocumentList();
    for (const auto& item : *list) {
        // The ID comes first, as in c1 "Budget 2027" of alice; the conference session waits for
        // exactly that start.
        out += (out.empty() ? "" : ", ") + item->getDocumentID().str() + " \"" + item->getTitle() + "\" of " +
               item->getOwner();
    }
    return out.empty() ? "(empty)" : out;
}

}  // namespace host
