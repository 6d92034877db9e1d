#pragma once

#include <boost/system/error_code.hpp>

namespace ostra::core::network::utilities::winHTTP::error {

enum value {
    generic_error = 1,
    // The server refused the upgrade (or asked for credentials once too often).
    invalid_http_status = 2,
};

// "ostra.core.network.winHTTP", one instance for the process.
const boost::system::error_category& category();

boost::system::error_code make_error_code(value e);

}  // namespace ostra::core::network::utilities::winHTTP::error
