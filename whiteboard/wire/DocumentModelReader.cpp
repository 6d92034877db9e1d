#include "whiteboard/wire/DocumentModelReader.h"

#include "whiteboard/wire/CheckedNumber.h"

#include <string>
#include <utility>

namespace ostra::core::whiteboard {

namespace {

const picojson::value& requireObject(const picojson::value& json)
{
    json.get<picojson::object>();
    return json;
}

const std::string& stringMember(const picojson::value& json, const std::string& key)
{
    return json.get(key).get<std::string>();
}

double numberMember(const picojson::value& json, const std::string& key)
{
    return requireFinite(json.get(key).get<double>(), key.c_str());
}

// Both members numbers, or both texts read as atof would; either way finite.
std::pair<double, double> readPair(const picojson::value& json, const std::string& first,
                                   const std::string& second)
{
    const picojson::value& a = json.get(first);
    const picojson::value& b = json.get(second);
    if (a.is<double>()) {
        return {requireFinite(a.get<double>(), first.c_str()),
                requireFinite(b.get<double>(), second.c_str())};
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
    requireObject(json);
    const bool shortNames = json.contains("w") && json.contains("h");
    const auto [width, height] =
        shortNames ? readPair(json, "w", "h") : readPair(json, "width", "height");
    return {width, height};
}

iAnnotation readAnnotation(const picojson::value& json)
{
    iAnnotation annotation;
    annotation.id = stringMember(json, "id");
    annotation.type = toInt32(json.get("type").get<double>());
    annotation.position = readPoint(json.get("position"));
    annotation.size = readSize(json.get("size"));
    annotation.color = toUInt32(json.get("color").get<double>());
    annotation.weight = numberMember(json, "weight");
    annotation.zOrder = toInt32(json.get("zOrder").get<double>());
    annotation.data = json.get("data");
    return annotation;
}

iPage readPage(const picojson::value& json)
{
    const picojson::value& data = requireObject(json.get("data"));
    iPage page;
    page.id = stringMember(data, "id");
    page.background = stringMember(data, "background");
    page.contentType = stringMember(data, "contentType");
    page.memo = stringMember(data, "memo");
    page.size = readSize(data.get("size"));
    page.scale = numberMember(data, "scale");
    page.position = readPoint(data.get("position"));
    const auto& annotations = data.get("annotations").get<picojson::array>();
    page.annotations.reserve(annotations.size());
    for (const picojson::value& annotation : annotations) {
        page.annotations.push_back(readAnnotation(annotation));
    }
    return page;
}

iDocument readDocument(const picojson::value& json)
{
    iDocument document;
    document.id = stringMember(json, "id");
    document.title = stringMember(json, "title");
    if (!json.contains("pageSummary")) {
        return document;
    }
    const auto& entries = json.get("pageSummary").get<picojson::array>();
    document.pageSummary.reserve(entries.size());
    for (const picojson::value& entry : entries) {
        requireObject(entry);
        iPage page;
        page.id = stringMember(entry, "id");
        page.background = stringMember(entry, "content");
        page.size = readSize(entry.get("size"));
        page.contentType = stringMember(entry, "contentType");
        document.pageSummary.push_back(std::move(page));
    }
    return document;
}

EditTransformAnnotation::EditTransformAnnotation(const picojson::value& json)
{
    id = stringMember(json, "id");
    position = readPoint(requireObject(json.get("position")));
    size = readSize(json.get("size"));
    revision = toUInt32(json.get("revision").get<double>());
}

}  // namespace ostra::core::whiteboard
