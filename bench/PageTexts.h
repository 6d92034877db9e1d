#pragma once

// What the page benchmarks feed a page viewer session: the live server's
// texts for one page, with fixed-width fields that a benchmark rewrites in
// place.

#include "ReadySession.h"

#include <boost/make_shared.hpp>
#include <picojson.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace ostra::bench {

using namespace ostra::core::whiteboard;

// This client is participant "p1" of ReadySession; the others' edits come
// from "p2". A page that follows them:
inline void followEdits(ReadySession& ready)
{
    ready.page->connectEditOperationAddEvent();
    ready.page->connectEditOperationTransformEvent();
    ready.page->connectEditOperationRemoveEvent();
}

// Kinds in turn: an 8-point drawing, a shape, a text.
inline std::string annotationId(int i)
{
    char id[40];
    std::snprintf(id, sizeof id, "%d_%032X", i % 3, static_cast<unsigned>(i));
    return id;
}

inline picojson::value annotationJson(int i)
{
    picojson::object annotation;
    annotation["id"] = picojson::value(annotationId(i));
    annotation["type"] = picojson::value(static_cast<double>(i % 3));
    annotation["position"] = picojson::value(picojson::object{{"x", picojson::value(10.5 + i)}, {"y", picojson::value(20.25)}});
    annotation["size"] = picojson::value(picojson::object{{"w", picojson::value(30.0)}, {"h", picojson::value(40.0)}});
    annotation["color"] = picojson::value(4278190335.0);
    annotation["weight"] = picojson::value(3.0);
    annotation["zOrder"] = picojson::value(1.0);
    annotation["revision"] = picojson::value(0.0);
    picojson::object data;
    if (i % 3 == 0) {
        picojson::array points;
        for (int p = 0; p < 8; ++p) {
            points.emplace_back(picojson::object{{"x", picojson::value(p * 1.5)}, {"y", picojson::value(p * 0.5)}});
        }
        data["points"] = picojson::value(std::move(points));
    } else if (i % 3 == 1) {
        data["shapeType"] = picojson::value(2.0);
    } else {
        data["text"] = picojson::value("a short text");
    }
    annotation["data"] = picojson::value(std::move(data));
    return picojson::value(std::move(annotation));
}

// A message whose first member is a blank number field of ten characters
// (JSON allows the blanks), so that a benchmark can number it in place.
inline std::string withNumberField(const char* name, picojson::object rest)
{
    const std::string body = picojson::value(std::move(rest)).serialize();
    return std::string("{\"") + name + "\":          ," + body.substr(1);
}

inline void setNumberField(std::string& text, const char* name, unsigned value)
{
    char digits[11];
    std::snprintf(digits, sizeof digits, "%10u", value);
    text.replace(std::char_traits<char>::length(name) + 4, 10, digits);
}

// The sequence of the request that the session sent last, read from the
// envelope alone: parsing a whole clear between rounds would leave the
// allocator work that falls on the next round.
inline unsigned lastSequence(const ReadySession& ready)
{
    const std::string& sent = ready.core->last->lastSent;
    const char key[] = "\"sequence\":";
    const std::size_t at = sent.find(key);
    return at == std::string::npos ? 0 : static_cast<unsigned>(std::strtoul(sent.c_str() + at + sizeof key - 1, nullptr, 10));
}

// A "RESPONSE" without data, its sequence to be set.
inline std::string answerText(double code, const char* description)
{
    return withNumberField("sequence", {{"event", picojson::value("RESPONSE")},
                                        {"code", picojson::value(code)},
                                        {"description", picojson::value(description)}});
}

// Numbers the answer for the request sent last and hands it to the session.
inline void answerLast(ReadySession& ready, std::string& answer)
{
    setNumberField(answer, "sequence", lastSequence(ready));
    ready.session->dispatchMessage(answer);
}

// Subscribes the session's page and hands it the answer, whose sequence is
// set here: the canvas fills with the answer's annotations.
inline void subscribeWith(ReadySession& ready, std::string answer)
{
    ready.page->subscribePage("d1", "pg1");
    answerLast(ready, answer);
}

// The answer to "subscribePage" with annotations 0 to count - 1.
inline std::string subscribePageAnswer(int count)
{
    picojson::array annotations;
    for (int i = 0; i < count; ++i) {
        annotations.push_back(annotationJson(i));
    }
    picojson::object page{{"id", picojson::value("pg1")}, {"background", picojson::value("")},
                          {"contentType", picojson::value("")}, {"memo", picojson::value("")},
                          {"scale", picojson::value(1.0)},
                          {"size", picojson::value(picojson::object{{"w", picojson::value(1000.0)}, {"h", picojson::value(800.0)}})},
                          {"position", picojson::value(picojson::object{{"x", picojson::value(0.0)}, {"y", picojson::value(0.0)}})},
                          {"annotations", picojson::value(std::move(annotations))}};
    return withNumberField("sequence", {{"event", picojson::value("RESPONSE")}, {"code", picojson::value(200.0)},
                                        {"description", picojson::value("OK")}, {"data", picojson::value(std::move(page))}});
}

// An entry of a REMOVE edit operation.
inline picojson::value entry(const std::string& id, double revision)
{
    return picojson::value(picojson::object{{"id", picojson::value(id)}, {"revision", picojson::value(revision)}});
}

// An entry of a pointer's TRANSFORM edit operation, at (5, 7).
inline picojson::value pointerEntry(const std::string& id, double revision)
{
    picojson::value e = entry(id, revision);
    e.get<picojson::object>()["position"] =
        picojson::value(picojson::object{{"x", picojson::value(5.0)}, {"y", picojson::value(7.0)}});
    e.get<picojson::object>()["size"] =
        picojson::value(picojson::object{{"w", picojson::value(0.0)}, {"h", picojson::value(0.0)}});
    return e;
}

// An "editOperation" of the given type on page pg1, from "p1" or "p2".
inline std::string editOperation(const char* type, bool own, picojson::array entries)
{
    picojson::object data{{"type", picojson::value(type)}, {"documentID", picojson::value("d1")},
                          {"pageID", picojson::value("pg1")}, {"data", picojson::value(std::move(entries))}};
    picojson::object message{{"event", picojson::value("editOperation")},
                             {"from", picojson::value(own ? "p1" : "p2")},
                             {"conference", picojson::value("conf1")},
                             {"data", picojson::value(std::move(data))}};
    return picojson::value(std::move(message)).serialize();
}

// A fixed-width field of a text, found by the placeholder it was written with.
class TextField {
public:
    TextField(const std::string& text, const std::string& placeholder, std::size_t from = 0)
        : at_(text.find(placeholder, from)), width_(placeholder.size())
    {
        if (at_ == std::string::npos) {
            throw std::logic_error("no " + placeholder + " in the text");
        }
    }
    void set(std::string& text, const std::string& value) const { text.replace(at_, width_, value); }
    void setNumber(std::string& text, unsigned value) const
    {
        char digits[11];
        std::snprintf(digits, sizeof digits, "%10u", value);
        set(text, digits);
    }

private:
    std::size_t at_;
    std::size_t width_;
};

// Every place of the placeholder in the text, set at once.
class TextFields {
public:
    TextFields(const std::string& text, const std::string& placeholder)
    {
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + placeholder.size())) {
            fields_.emplace_back(text, placeholder, at);
        }
        if (fields_.empty()) {
            throw std::logic_error("no " + placeholder + " in the text");
        }
    }
    void setNumber(std::string& text, unsigned value) const
    {
        for (const TextField& field : fields_) {
            field.setNumber(text, value);
        }
    }

private:
    std::vector<TextField> fields_;
};

// Written where a benchmark puts numbers of ten characters.
constexpr double kNumberPlaceholder = 1234567890;
constexpr const char* kPlaceholderText = "1234567890";

}  // namespace ostra::bench
