#include "transport/winhttp/ErrorCategory.h"

#include <string>

namespace ostra::core::network::utilities::winHTTP::error {
namespace {

class Category final : public boost::system::error_category {
public:
    const char* name() const noexcept override { return "ostra.core.network.winHTTP"; }

    std::string message(int value) const override
    {
        switch (value) {
        case generic_error: return "Generic error";
        case invalid_http_status: return "Invalid HTTP status.";
        default: return "Unknown";
        }
    }
};

}  // namespace

const boost::system::error_category& category()
{
    // Codes handed out may outlive every other static.
    static const auto* instance = new Category();
    return *instance;
}

boost::system::error_code make_error_code(value e)
{
    return {static_cast<int>(e), category()};
}

}  // namespace ostra::core::network::utilities::winHTTP::error
