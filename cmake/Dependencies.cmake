find_package(Threads REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS system thread filesystem random)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)

add_library(qorvwb_deps INTERFACE)
target_compile_definitions(qorvwb_deps INTERFACE BOOST_BIND_GLOBAL_PLACEHOLDERS)
target_link_libraries(qorvwb_deps INTERFACE
  Boost::boost Boost::system Boost::thread Boost::filesystem Boost::random
  spdlog::spdlog fmt::fmt CURL::libcurl OpenSSL::SSL OpenSSL::Crypto ZLIB::ZLIB Threads::Threads)
