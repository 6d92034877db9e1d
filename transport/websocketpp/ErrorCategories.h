#pragma once

#include <boost/system/error_code.hpp>

#include <system_error>

namespace ostra::core::network::utilities::websocketpp {

// websocketpp 0.8 reports std::error_code; the transport interfaces speak
// boost::system. Each library category gets one boost counterpart with the
// same name and messages, so codes compare by category and value.
boost::system::error_code toBoostErrorCode(const std::error_code& error);
// How the transport's operations report a library error.
[[noreturn]] void throwError(const std::error_code& error);

// The library's categories as they appear in getErrorCode() (transport/ERRORS.md).
const boost::system::error_category& libraryErrorCategory();        // "websocketpp"
const boost::system::error_category& processorErrorCategory();      // "websocketpp.processor"
const boost::system::error_category& transportErrorCategory();      // "websocketpp.transport"
const boost::system::error_category& asioTransportErrorCategory();  // "websocketpp.transport.asio"

}  // namespace ostra::core::network::utilities::websocketpp
