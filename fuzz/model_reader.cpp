// Documents, pages, annotations and transforms read from whatever JSON the
// server might send: every failure must be a std::runtime_error.
#include "whiteboard/wire/CheckedNumber.h"
#include "whiteboard/wire/DocumentModelReader.h"
#include "whiteboard/wire/JsonParse.h"
#include "whiteboard/wire/iAnnotation.h"

#include <picojson.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

using namespace ostra::core::whiteboard;

template <typename Read>
void attempt(Read read)
{
    try {
        read();
    } catch (const std::runtime_error&) {
    }
}

void readAll(const picojson::value& json)
{
    attempt([&] { readPoint(json); });
    attempt([&] { readSize(json); });
    attempt([&] { readAnnotation(json); });
    attempt([&] { readPage(json); });
    attempt([&] { readDocument(json); });
    attempt([&] { EditTransformAnnotation{json}; });
    if (json.is<std::string>()) {
        attempt([&] { readNumberText(json.get<std::string>()); });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    picojson::value json;
    std::string error;
    if (!parseJson(text, json, error)) {
        return 0;
    }
    readAll(json);
    // One level down as well, where the messages keep their payloads.
    if (json.is<picojson::object>()) {
        for (const auto& member : json.get<picojson::object>()) {
            readAll(member.second);
        }
    } else if (json.is<picojson::array>()) {
        for (const auto& element : json.get<picojson::array>()) {
            readAll(element);
        }
    }
    return 0;
}
