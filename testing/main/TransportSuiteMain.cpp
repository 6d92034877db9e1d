// The main of the suites that run over either transport: "--transport=winhttp"
// runs them over the WinHTTP transport on the platform's layer.
#include "transport/TransportChoice.h"

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv)
{
    namespace utilities = ostra::core::network::utilities;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--transport=winhttp") == 0) {
            utilities::setFallbackTransport(utilities::FallbackTransport::winHttpLayer);
        } else if (std::strcmp(argv[i], "--transport=websocketpp") != 0) {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
