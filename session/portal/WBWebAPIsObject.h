#pragma once

#include <picojson.h>

#include <map>
#include <string>

// One portal action: the form parameters it sends and the reading of its
// JSON answer. Reading never throws out of setResponse.
class WBWebAPIsObject {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~WBWebAPIsObject() = default;
    // Whether the answer is a usable one; may throw for a mistyped answer.
    virtual bool parseResponse(const picojson::value& answer) = 0;

    void setResponse(const picojson::value& answer);

    Parameters params;
    bool parsed = false;
    std::string result;
    std::string status;
    std::string description;

protected:
    WBWebAPIsObject(const char* action, const std::string& token, const std::string& conferenceID);
    // "result" and "detail" with its "status" and "description"; false after
    // "PARAM NG" when one is missing.
    bool readCommon(const picojson::value& answer);
    // Whether the portal did the action: result "OK" and status "200".
    bool succeeded() const;
};

// "detail"."status" as text: a string as it is, a number as JSON writes it,
// true or false; anything else throws std::runtime_error.
std::string statusText(const picojson::value& status);
