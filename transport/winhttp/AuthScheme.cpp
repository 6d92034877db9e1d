#include "transport/winhttp/AuthScheme.h"

#include "platform/winhttp/WinHttp.h"
#include "transport/winhttp/ErrorCategory.h"

#include <boost/system/system_error.hpp>

#include <initializer_list>

namespace ostra::core::network::utilities::winHTTP {

namespace api = ostra::core::platform::winhttp;

std::uint32_t chooseAuthScheme(std::uint32_t supported)
{
    for (const std::uint32_t scheme : {api::WINHTTP_AUTH_SCHEME_NEGOTIATE, api::WINHTTP_AUTH_SCHEME_NTLM,
                                       api::WINHTTP_AUTH_SCHEME_PASSPORT, api::WINHTTP_AUTH_SCHEME_DIGEST,
                                       api::WINHTTP_AUTH_SCHEME_BASIC}) {
        if (supported & scheme) {
            return scheme;
        }
    }
    throw boost::system::system_error(error::make_error_code(error::invalid_http_status));
}

bool takesLogonCredentials(std::uint32_t scheme)
{
    return scheme == api::WINHTTP_AUTH_SCHEME_NEGOTIATE || scheme == api::WINHTTP_AUTH_SCHEME_NTLM;
}

}  // namespace ostra::core::network::utilities::winHTTP
