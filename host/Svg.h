#pragma once

#include "whiteboard/annotations/WhiteboardShapeToolType.h"
#include "whiteboard/wire/AnnotationColor.h"

#include <string>
#include <vector>

namespace host::svg {

struct Point {
    float x;
    float y;
};

// Text for an SVG document's content or attribute values: markup characters
// escaped, characters XML cannot hold and bytes that are not UTF-8 replaced
// with U+FFFD.
std::string escape(const std::string& text);
// A number as SVG writes it: at most two decimals, no "-0".
std::string number(float value);

// The elements of a page picture, one per annotation. The colour is the
// annotation's RGBA packing.
std::string freehand(float x, float y, const std::vector<Point>& points, ostra::core::whiteboard::AnnotationColor color,
                     float weight);
std::string shape(ostra::core::whiteboard::WhiteboardShapeToolType_tag type, float x, float y, float width,
                  float height, ostra::core::whiteboard::AnnotationColor color, float weight);
std::string text(float x, float y, const std::string& content, ostra::core::whiteboard::AnnotationColor color,
                 float fontSize);
std::string pointer(float x, float y);
// The page's background: an image file relative to the picture, or a note
// for what no picture shows (a PDF page, a missing download).
std::string image(const std::string& href, float width, float height);
std::string note(const std::string& content, float width, float height);

struct Layer {
    std::string name;
    std::vector<std::string> elements;
};

// A whole picture of one page: its size and its layers, bottom first.
std::string document(const std::string& title, float width, float height, const std::vector<Layer>& layers);

}  // namespace host::svg
