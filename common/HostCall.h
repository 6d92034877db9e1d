#pragma once

#include <boost/shared_ptr.hpp>
#include <exception>
#include <utility>

namespace ostra::core::utils {

// Taken at the entry of an operation that may run host code: a host that lets
// its last reference go from inside ends the object when the operation
// returns, not under it.
template <typename Object>
auto keepForTheCall(Object* object)
{
    return object->weak_from_this().lock();
}

// Writes the error line for host code that threw: what was called and the
// exception's text. Never throws.
void reportHostException(const char* what, const char* text) noexcept;

// Runs host code (a sink call, a completion, a downloader): what it throws is
// logged and the caller goes on with what it owes the server and the page.
template <typename Work>
void runHostCode(const char* what, Work&& work) noexcept
{
    try {
        work();
    } catch (const std::exception& failure) {
        reportHostException(what, failure.what());
    } catch (...) {
        reportHostException(what, "an exception of unknown type");
    }
}

// A stored callback, called through a copy: the host may replace or release
// the stored one from inside, and that takes effect when the call returns.
template <typename Function, typename... Args>
void callHost(const char* what, const Function& callback, Args&&... args) noexcept
{
    runHostCode(what, [&] {
        const Function copy = callback;
        if (copy) {
            copy(std::forward<Args>(args)...);
        }
    });
}

// The same for a callback that the host hands over by shared pointer.
template <typename Function, typename... Args>
void callHost(const char* what, const boost::shared_ptr<Function>& callback,
              Args&&... args) noexcept
{
    runHostCode(what, [&] {
        const boost::shared_ptr<Function> copy = callback;
        if (copy && *copy) {
            (*copy)(std::forward<Args>(args)...);
        }
    });
}

}  // namespace ostra::core::utils
