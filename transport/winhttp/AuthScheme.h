#pragma once

#include <cstdint>

namespace ostra::core::network::utilities::winHTTP {

// The scheme to answer a challenge with: the first of Negotiate, NTLM,
// Passport, Digest and Basic that the supported set holds; throws
// invalid_http_status when it holds none of them.
std::uint32_t chooseAuthScheme(std::uint32_t supported);
// Whether WinHTTP answers the scheme with the logged-on user's credentials
// when it is given none; a server's challenge is retried only then, since
// the transport has no server credentials of its own.
bool takesLogonCredentials(std::uint32_t scheme);

}  // namespace ostra::core::network::utilities::winHTTP
