#pragma once

#include <exception>
#include <functional>
#include <string>

namespace ostra::core::whiteboard {

// A response that could not be read or handled. Deliberately not a
// std::runtime_error: the "RESPONSE" handler lets it pass without a line of
// its own, since the response side has logged it already.
class WBResponseError : public std::exception {
public:
    explicit WBResponseError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Runs the work; whatever it throws is logged with the line and thrown on as
// a WBResponseError carrying the line.
void runReportingFailure(const char* line, const std::function<void()>& work);

}  // namespace ostra::core::whiteboard
