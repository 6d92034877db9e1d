#include "whiteboard/wire/DocumentModelReader.h"

#include "whiteboard/wire/CheckedNumber.h"
#include "whiteboard/wire/JsonRead.h"

#include <string>
#include <utility>

namespace ostra::core::whiteboard {

namespace {

double finiteNumber(const picojson::value& json, const char* key)
{
    return requireFinite(readNumber(json, key), key);
}

// Both members numbers, or both texts read as atof would; either way finite.
std::pair<double, double> readPair(const picojson::value& json, const char* first,
                                   const char* second)
{
    const picojson::value& a = readMember(json, first);
    const picojson::value& b = readMember(json, second);
    if (a.is<double>()) {
        return {requireFinite(a.get<double>(), first),
                requireFinite(b.get<double>(), second)};
    }
    return {readNumberText(a.get<std::string>()), readNumberText(b.get<std::string>())};
}

}  // namespace

WBDoublePoint readPoint(const picojson::value& json)
{
    const auto [x, y] = readPair(json, "x", "y");
    return {x, y};
}

WBDoubleSize readSize(const picojson::value& json)
{
    readObject(json);
    const bool shortNames = json.contains("w") && json.contains("h");
    const auto [width, height] =
        shortNames ? readPair(json, "w", "h") : readPair(json, "width", "height");
    return {width, height};
}

iAnnotation readAnnotation(const picojson::value& json)
{
    iAnnotation annotation;
    annotation.id = readString(json, "id");
    annotation.type = toInt32(readNumber(json, "type"));
    annotation.position = readPoint(readMember(json, "position"));
    annotation.size = readSize(readMember(json, "size"));
    annotation.color = toUInt32(readNumber(json, "color"));
    annotation.weight = finiteNumber(json, "weight");
    annotation.zOrder = toInt32(readNumber(json, "zOrder"));
    annotation.data = readMember(json, "data");
    return annotation;
}

std::vector<iAnnotation> readAnnotations(const picojson::value& json)
{
    const auto& elements = readArray(json, "annotations");
    std::vector<iAnnotation> annotations;
    annotations.reserve(elements.size());
    for (const picojson::value& annotation : elements) {
        annotations.push_back(readAnnotation(annotation));
    }
    return annotations;
}

iPage readPage(const picojson::value& json)
{
    const picojson::value& data = readObject(json, "data");
    iPage page;
    page.id = readString(data, "id");
    page.background = readString(data, "background");
    page.contentType = readString(data, "contentType");
    page.memo = readString(data, "memo");
    page.size = readSize(readMember(data, "size"));
    page.scale = finiteNumber(data, "scale");
    page.position = readPoint(readMember(data, "position"));
    page.annotations = readAnnotations(data);
    return page;
}

namespace {

picojson::value* memberOf(picojson::value& json, const char* key)
{
    if (!json.is<picojson::object>()) {
        return nullptr;
    }
    auto& object = json.get<picojson::object>();
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &found->second;
}

// Moves "data" out of an annotation; the read that follows finds null there.
picojson::value takeData(picojson::value& annotation)
{
    picojson::value taken;
    if (picojson::value* data = memberOf(annotation, "data")) {
        taken.swap(*data);
    }
    return taken;
}

}  // namespace

iAnnotation readAnnotation(picojson::value&& json)
{
    picojson::value data = takeData(json);
    iAnnotation annotation = readAnnotation(static_cast<const picojson::value&>(json));
    annotation.data = std::move(data);
    return annotation;
}

iPage readPage(picojson::value&& json)
{
    std::vector<picojson::value> data;
    picojson::value* page = memberOf(json, "data");
    picojson::value* annotations = page != nullptr ? memberOf(*page, "annotations") : nullptr;
    if (annotations != nullptr && annotations->is<picojson::array>()) {
        for (picojson::value& annotation : annotations->get<picojson::array>()) {
            data.push_back(takeData(annotation));
        }
    }
    iPage read = readPage(static_cast<const picojson::value&>(json));
    for (std::size_t i = 0; i < read.annotations.size() && i < data.size(); ++i) {
        read.annotations[i].data = std::move(data[i]);
    }
    return read;
}

iDocument readDocument(const picojson::value& json)
{
    iDocument document;
    document.id = readString(json, "id");
    document.title = readString(json, "title");
    if (!json.contains("pageSummary")) {
        return document;
    }
    const auto& entries = readArray(json, "pageSummary");
    document.pageSummary.reserve(entries.size());
    for (const picojson::value& entry : entries) {
        readObject(entry);
        iPage page;
        page.id = readString(entry, "id");
        page.background = readString(entry, "content");
        page.size = readSize(readMember(entry, "size"));
        page.contentType = readString(entry, "contentType");
        document.pageSummary.push_back(std::move(page));
    }
    return document;
}

EditTransformAnnotation::EditTransformAnnotation(const picojson::value& json)
{
    id = readString(json, "id");
    position = readPoint(readObject(json, "position"));
    size = readSize(readMember(json, "size"));
    revision = toUInt32(readNumber(json, "revision"));
}

}  // namespace ostra::core::whiteboard
