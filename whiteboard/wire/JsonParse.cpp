#include "whiteboard/wire/JsonParse.h"

#include "whiteboard/wire/DocumentModelReader.h"
#include "whiteboard/wire/JsonNumber.h"
#include "whiteboard/wire/LiveMessage.h"

#include <cstddef>
#include <exception>
#include <string>

namespace ostra::core::whiteboard {

namespace {

// Brackets inside strings do not nest; escapes may hide a quote. A string is
// skipped in one tight loop: the answer's text is mostly strings.
bool nestsWithin(std::string_view text, int limit)
{
    int depth = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end) {
        switch (*p++) {
        case '"':
            while (p != end && *p != '"') {
                // An escape takes the character after it, whatever it is.
                p += (*p == '\\' && p + 1 != end) ? 2 : 1;
            }
            if (p != end) {
                ++p;
            }
            break;
        case '{':
        case '[':
            if (++depth > limit) {
                return false;
            }
            break;
        case '}':
        case ']':
            --depth;
            break;
        default:
            break;
        }
    }
    return true;
}

using Input = picojson::input<const char*>;

// The characters that picojson takes into a number's text before it reads it.
bool inNumber(int ch)
{
    return (ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == 'e' || ch == 'E' || ch == '.';
}

// Where a value stands on the way to a page's annotations.
enum class Place { message, data, annotations, elsewhere };

// The records of a page's annotations that a parse takes, and whether it
// still takes them.
struct Taking {
    std::vector<iAnnotation>* records = nullptr;
    bool on = false;

    // At each "data" and "annotations" key on the way: a key met again
    // replaces its value, and with it what was taken from the first.
    void restart()
    {
        if (records != nullptr) {
            records->clear();
            on = true;
        }
    }
};

// picojson's own context with its depth limit counting objects as well as
// arrays (its own counts only arrays, and lets every object it leaves give a
// level back), so that the parse stops before it recurses too deep and the
// text need not be scanned first. Numbers inside arrays and objects are read
// here, from the text in place, rather than by picojson's strtod on a copy.
class DepthLimitedContext : public picojson::default_parse_context {
public:
    DepthLimitedContext(picojson::value* out, std::size_t depths, Taking& taking, Place place = Place::elsewhere)
        : default_parse_context(out, depths), taking_(taking), place_(place)
    {
    }

    bool parse_object_start()
    {
        if (depths_ == 0) {
            return false;
        }
        --depths_;
        *out_ = picojson::value(picojson::object_type, false);
        return true;
    }

    bool parse_array_item(Input& in, std::size_t)
    {
        picojson::array& array = out_->get<picojson::array>();
        array.push_back(picojson::value());
        DepthLimitedContext context(&array.back(), depths_, taking_);
        if (!context.parseValue(in)) {
            return false;
        }
        if (place_ == Place::annotations && taking_.on) {
            takeAnnotation(array);
        }
        return true;
    }

    bool parse_object_item(Input& in, const std::string& key)
    {
        const Place inner = placeOf(key);
        if (inner != Place::elsewhere) {
            taking_.restart();
        }
        DepthLimitedContext context(&out_->get<picojson::object>()[key], depths_, taking_, inner);
        return context.parseValue(in);
    }

private:
    // Where the value of this object's member `key` stands.
    Place placeOf(const std::string& key) const
    {
        if (place_ == Place::message && key == "data") {
            return Place::data;
        }
        if (place_ == Place::data && key == "annotations") {
            return Place::annotations;
        }
        return Place::elsewhere;
    }

    // Read while its nodes are still in the cache, and freed, so that the
    // next element is parsed into the same memory.
    void takeAnnotation(picojson::array& array)
    {
        try {
            taking_.records->push_back(readAnnotation(std::move(array.back())));
            array.pop_back();
        } catch (const std::exception&) {
            taking_.on = false;
        }
    }

    bool parseValue(Input& in)
    {
        in.skip_ws();
        const int first = in.getc();
        in.ungetc();
        if (first != '-' && !(first >= '0' && first <= '9')) {
            return picojson::_parse(*this, in);
        }
        // Where picojson's own reading would stop, so that a failure names
        // the same place.
        const char* const begin = in.cur();
        while (inNumber(in.getc())) {
        }
        in.ungetc();
        double number = 0;
        return readJsonNumber(std::string_view(begin, static_cast<std::size_t>(in.cur() - begin)), number) &&
               set_number(number);
    }

    Taking& taking_;
    const Place place_;
};

bool parse(std::string_view text, picojson::value& out, std::string& error, Taking& taking)
{
    error.clear();
    DepthLimitedContext context(&out, kMaxJsonDepth, taking, Place::message);
    try {
        picojson::_parse(context, text.data(), text.data() + text.size(), &error);
    } catch (const std::exception&) {
        // picojson's own overflow_error carries no text.
        error = "a number beyond the range of a double";
    }
    // Scanned only to name the reason of a failure.
    if (!error.empty() && !nestsWithin(text, kMaxJsonDepth)) {
        error = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    }
    return error.empty();
}

}  // namespace

bool parseJson(std::string_view text, picojson::value& out, std::string& error)
{
    Taking none;
    return parse(text, out, error, none);
}

bool parseLiveMessage(std::string_view text, LiveMessage& out, std::string& error)
{
    Taking taking{&out.pageAnnotations, false};
    out.pageAnnotations.clear();
    return parse(text, out.json, error, taking);
}

}  // namespace ostra::core::whiteboard
