#include "session/ReasonCodes.h"

#include "transport/websocketpp/ErrorCategories.h"

namespace libqorvwb {

namespace wspp = ostra::core::network::utilities::websocketpp;

namespace {

constexpr std::uint16_t kNormalClosure = 1000;

bool is(const boost::system::error_code& error, const boost::system::error_category& category,
        int value)
{
    return error.category() == category && error.value() == value;
}

}  // namespace

std::string connectFailedReason(const boost::system::error_code& error, std::uint16_t closeCode)
{
    if (closeCode != kNormalClosure) {
        if (is(error, wspp::asioTransportErrorCategory(), 3)) {
            return "404";  // name resolution or TCP connection failed
        }
        if (is(error, wspp::transportErrorCategory(), 9)) {
            return "408";  // a time limit of the transport layer ran out
        }
    }
    return "500";
}

std::string disconnectedReason(const boost::system::error_code& error)
{
    // The socket failed under an open connection.
    return is(error, wspp::transportErrorCategory(), 2) ? "700" : "600";
}

}  // namespace libqorvwb
