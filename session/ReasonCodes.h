#pragma once

#include <boost/system/error_code.hpp>

#include <cstdint>
#include <string>

namespace libqorvwb {

// The short reason codes that the front end receives with a failed or an
// abnormally closed live connection, from what the connection reports.
std::string connectFailedReason(const boost::system::error_code& error, std::uint16_t closeCode);
std::string disconnectedReason(const boost::system::error_code& error);

}  // namespace libqorvwb
