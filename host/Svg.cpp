/*
 * Builds SVG text for page pictures, element by element, and wraps the layers into one document.
 * The element functions return finished markup: coordinates pass through number, free text through
 * escape, and annotation colours through rgb and opacity. document puts these elements in
 * unchanged, so what a layer holds must already be valid markup, while titles and layer names are
 * escaped there. Nothing here keeps state between calls, so they may come in any order.
 */
#include "Svg.h"

#include "Utf8.h"

#include <cmath>
#include <cstdio>

namespace host::svg {
namespace {

using namespace ostra::core::whiteboard;

constexpr const char* kReplacement = "\xEF\xBF\xBD";

// What XML 1.0 allows in a document.
bool allowedInXml(unsigned int code)
{
    // No upper limit is needed at the end, as decodeUtf8 yields no code past U+10FFFF.
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || code >= 0x10000;
}

// Red is in the highest byte and alpha in the lowest, which is left out here: 0xFF8000FF gives
// #ff8000. The buffer holds these 7 characters and the closing null.
std::string rgb(AnnotationColor color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", (color >> 24) & 0xFF, (color >> 16) & 0xFF, (color >> 8) & 0xFF);
    return text;
}

// Alpha 0x80 is 128 / 255 = 0.502, written as 0.5.
std::string opacity(AnnotationColor color) { return number(static_cast<float>(color & 0xFF) / 255.0f); }

std::string stroke(AnnotationColor color, float weight)
{
    return "stroke=\"" + rgb(color) + "\" stroke-opacity=\"" + opacity(color) + "\" stroke-width=\"" +
           number(weight) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
}

std::string fill(AnnotationColor color) { return "fill=\"" + rgb(color) + "\" fill-opacity=\"" + opacity(color) + "\""; }

std::string pointList(const std::vector<Point>& points)
{
    std::string out;
    for (const auto& p : points) {
        out += (out.empty() ? "" : " ") + number(p.x) + "," + number(p.y);
    }
    return out;
}

std::string line(float x1, float y1, float x2, float y2, const std::string& paint)
{
    return "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) + "\" y2=\"" + number(y2) +
           "\" " + paint + "/>";
}

// A five-pointed star in the box, its first point at the top.
std::vector<Point> star(float left, float top, float width, float height)
{
    std::vector<Point> points;
    const double pi = std::acos(-1.0);
    for (int i = 0; i < 10; ++i) {
        // Even steps are the tips, odd ones the notches between them, each 36 degrees on. With y
        // growing downwards, -90 degrees is the top: in a 100 by 100 box at (0, 0) the first tip
        // is (50, 0) and the first notch about (61.76, 33.82).
        const double radius = i % 2 == 0 ? 0.5 : 0.2;
        const double angle = -pi / 2 + i * pi / 5;
        points.push_back({static_cast<float>(left + width * (0.5 + radius * std::cos(angle))),
                          static_cast<float>(top + height * (0.5 + radius * std::sin(angle)))});
    }
    return points;
}

}  // namespace

std::string escape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto [code, length] = decodeUtf8(text, i);
        // One replacement stands for one bad byte, and decoding tries again at the next byte.
        if (length == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        // A valid sequence that XML forbids is replaced as a whole, whatever its length.
        if (!allowedInXml(code)) {
            out += kReplacement;
        } else if (code == '<') {
            out += "&lt;";
        } else if (code == '>') {
            out += "&gt;";
        } else if (code == '&') {
            out += "&amp;";
        } else if (code == '"') {
            out += "&quot;";
        } else if (code == '\'') {
            out += "&apos;";
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
    return out;
}

std::string number(float value)
{
    // Infinity and NaN cannot be written as SVG numbers, so they become 0.
    if (!std::isfinite(value)) {
        return "0";
    }
    // Enough for the largest float: sign, 39 digits, point, two decimals and null make 44.
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    std::string out = text;
    // Stops at the point at the latest, so zeros of the whole part stay: 100.00 is cut to 100 and
    // 2.50 to 2.5.
    while (out.back() == '0') {
        out.pop_back();
    }
    if (out.back() == '.') {
        out.pop_back();
    }
    // A value such as -0.001 is printed as -0.00 and cut down to -0.
    return out == "-0" ? "0" : out;
}

// The points are offsets from (x, y): with x = 10, an offset of 2.5 is drawn at 12.5.
std::string freehand(float x, float y, const std::vector<Point>& points, AnnotationColor color, float weight)
{
    std::vector<Point> onPage;
    for (const auto& p : points) {
        onPage.push_back({x + p.x, y + p.y});
    }
    return "<polyline points=\"" + pointList(onPage) + "\" fill=\"none\" " + stroke(color, weight) + "/>";
}

std::string shape(WhiteboardShapeToolType_tag type, float x, float y, float width, float height, AnnotationColor color,
                  float weight)
{
    // Dragged up or left, the box still runs from (x, y) by (width, height).
    const float left = width < 0 ? x + width : x;
    // With y = 100 and height = -40 the top is 60 and h is 40.
    const float top = height < 0 ? y + height : y;
    const float w = std::fabs(width);
    const float h = std::fabs(height);
    const bool outline = type == WB_SHAPE_TOOL_TYPE_RECT_LINE || type == WB_SHAPE_TOOL_TYPE_TRIANGLE_LINE ||
                         type == WB_SHAPE_TOOL_TYPE_CIRCLE_LINE || type == WB_SHAPE_TOOL_TYPE_STAR_LINE;
    const std::string paint = outline ? "fill=\"none\" " + stroke(color, weight) : fill(color);
    // There is no default case: the listed cases all return, so another value ends at the dashed
    // box below.
    switch (type) {
    case WB_SHAPE_TOOL_TYPE_LINE:
        // Keeps the signs, since the box has lost which diagonal was drawn: from (10, 50) by (30,
        // -40) the line goes to (40, 10).
        return line(x, y, x + width, y + height, stroke(color, weight));
    case WB_SHAPE_TOOL_TYPE_CROSS:
        return "<g>" + line(left, top, left + w, top + h, stroke(color, weight)) +
               line(left + w, top, left, top + h, stroke(color, weight)) + "</g>";
    case WB_SHAPE_TOOL_TYPE_RECT:
    case WB_SHAPE_TOOL_TYPE_RECT_LINE:
        return "<rect x=\"" + number(left) + "\" y=\"" + number(top) + "\" width=\"" + number(w) + "\" height=\"" +
               number(h) + "\" " + paint + "/>";
    case WB_SHAPE_TOOL_TYPE_TRIANGLE:
    case WB_SHAPE_TOOL_TYPE_TRIANGLE_LINE:
        return "<polygon points=\"" + pointList({{left, top + h}, {left + w, top + h}, {left + w / 2, top}}) + "\" " +
               paint + "/>";
    case WB_SHAPE_TOOL_TYPE_CIRCLE:
    case WB_SHAPE_TOOL_TYPE_CIRCLE_LINE:
        return "<ellipse cx=\"" + number(left + w / 2) + "\" cy=\"" + number(top + h / 2) + "\" rx=\"" +
               number(w / 2) + "\" ry=\"" + number(h / 2) + "\" " + paint + "/>";
    case WB_SHAPE_TOOL_TYPE_STAR:
    case WB_SHAPE_TOOL_TYPE_STAR_LINE:
        return "<polygon points=\"" + pointList(star(left, top, w, h)) + "\" " + paint + "/>";
    }
    // A shape type this host does not know still shows where it is.
    return "<rect x=\"" + number(left) + "\" y=\"" + number(top) + "\" width=\"" + number(w) + "\" height=\"" +
           number(h) + "\" fill=\"none\" " + stroke(color, weight) + " stroke-dasharray=\"4\"/>";
}

std::string text(float x, float y, const std::string& content, AnnotationColor color, float fontSize)
{
    // The hanging baseline makes y the top of the text; otherwise the text would stand on y.
    return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" font-size=\"" + number(fontSize) +
           "\" font-family=\"sans-serif\" dominant-baseline=\"hanging\" " + fill(color) + ">" + escape(content) +
           "</text>";
}

std::string pointer(float x, float y)
{
    return "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) +
           "\" r=\"8\" fill=\"#e00000\" fill-opacity=\"0.7\" stroke=\"#ffffff\" stroke-width=\"2\"/>";
}

std::string image(const std::string& href, float width, float height)
{
    const std::string target = escape(href);
    // The target is given twice, as older viewers know only xlink:href. Without
    // preserveAspectRatio set to none the image would keep its own proportions and might not fill
    // the page.
    return "<image href=\"" + target + "\" xlink:href=\"" + target + "\" x=\"0\" y=\"0\" width=\"" + number(width) +
           "\" height=\"" + number(height) + "\" preserveAspectRatio=\"none\"/>";
}

std::string note(const std::string& content, float width, float height)
{
    // The rectangle comes first, as SVG paints later elements over earlier ones.
    return "<rect x=\"0\" y=\"0\" width=\"" + number(width) + "\" height=\"" + number(height) +
           "\" fill=\"#f4f4f4\"/><text x=\"12\" y=\"12\" font-size=\"14\" font-family=\"sans-serif\" "
           "dominant-baseline=\"hanging\" fill=\"#808080\">" +
           escape(content) + "</text>";
}

std::string document(const std::string& title, float width, float height, const std::vector<Layer>& layers)
{
    // The viewBox equals the size, so elements use page coordinates unscaled.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                      "width=\"" +
                      number(width) + "\" height=\"" + number(height) + "\" viewBox=\"0 0 " + number(width) + " " +
                      number(height) + "\">\n<title>" + escape(title) + "</title>\n";
    for (const auto& layer : layers) {
        // The names become element IDs, which must differ within a document.
        out += "<g id=\"" + escape(layer.name) + "\">\n";
        for (const auto& element : layer.elements) {
            out += "  " + element + "\n";
        }
        out += "</g>\n";
    }
    return out + "</svg>\n";
}

}  // namespace host::svg
