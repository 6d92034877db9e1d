// A page read from a message whose annotations were taken while it was
// parsed must be the page read from the whole message: the same annotations
// in the same order, or a failure for both.
#include "whiteboard/wire/DocumentModelReader.h"
#include "whiteboard/wire/JsonParse.h"
#include "whiteboard/wire/LiveMessage.h"

#include <picojson.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

namespace {

using namespace ostra::core::whiteboard;

template <typename Read>
std::optional<std::string> pageOf(Read read)
{
    try {
        const iPage page = read();
        std::string described = page.id + "|" + page.background + "|" + page.contentType + "|" + page.memo;
        for (const iAnnotation& a : page.annotations) {
            described += "|" + a.id + "|" + std::to_string(a.type) + "|" + std::to_string(a.zOrder) + "|" +
                         a.data.serialize();
        }
        return described;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    picojson::value whole;
    std::string wholeError;
    LiveMessage message;
    std::string error;
    const bool parsed = parseJson(text, whole, wholeError);
    if (parseLiveMessage(text, message, error) != parsed || error != wholeError) {
        std::abort();
    }
    if (parsed && pageOf([&] { return readPage(std::move(whole)); }) !=
                      pageOf([&] { return readPage(std::move(message)); })) {
        std::abort();
    }
    return 0;
}
