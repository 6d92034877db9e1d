#pragma once

#include "managed/glue/Api.h"

#include <exception>
#include <string>

namespace libqorvwbWrapper::glue {

// A refusal of the glue itself, with the status that reports it.
class GlueError : public std::exception {
public:
    GlueError(qorvwbcli_status status, const char* what) : status(status), text(what) {}
    const char* what() const noexcept override { return text; }
    const qorvwbcli_status status;

private:
    const char* text;
};

void setLastError(const char* text) noexcept;

// Runs one entry point's body: nothing thrown crosses to the managed side.
template <typename Body>
qorvwbcli_status guarded(Body&& body) noexcept
{
    try {
        body();
        return QORVWBCLI_OK;
    } catch (const GlueError& e) {
        setLastError(e.what());
        return e.status;
    } catch (const std::exception& e) {
        setLastError(e.what());
        return QORVWBCLI_CORE_ERROR;
    } catch (...) {
        setLastError("unknown exception");
        return QORVWBCLI_UNKNOWN_ERROR;
    }
}

template <typename T>
T& required(T* argument)
{
    if (argument == nullptr) {
        throw GlueError(QORVWBCLI_NULL_ARGUMENT, "null argument");
    }
    return *argument;
}

}  // namespace libqorvwbWrapper::glue
