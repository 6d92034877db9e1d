#pragma once

#include "session/portal/N7ClientHttpResult.h"
#include "session/portal/WBWebAPIsObject.h"

#include <picojson.h>

#include <exception>
#include <string>

namespace libqorvwb {

// Reads the outcome of an action's request into status and description and
// writes the action's line (name: the action as the log names it). True
// when the answer is the portal's success, whose payload is then to be read.
bool readOutcome(const char* name, WBWebAPIsObject& action, const picojson::value& answer,
                 N7ClientHttpResult_tag result, std::string& status, std::string& description);
void reportSuccess(const char* name);
// A successful answer whose payload cannot be read counts as unreadable.
void reportUnreadable(const char* name, std::string& status, std::string& description);

// The record that an action's caller receives; fill reads the payload of a
// successful answer into it.
template <typename Record, typename Fill>
Record completeAction(const char* name, WBWebAPIsObject& action, const picojson::value& answer,
                      N7ClientHttpResult_tag result, Fill fill)
{
    Record record;
    if (readOutcome(name, action, answer, result, record.status, record.description)) {
        try {
            fill(record);
            reportSuccess(name);
        } catch (const std::exception&) {
            record = Record();
            reportUnreadable(name, record.status, record.description);
        }
    }
    return record;
}

}  // namespace libqorvwb
