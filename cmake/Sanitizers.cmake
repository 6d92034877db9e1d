if(QORVWB_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(QORVWB_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  # GCC says of every Boost.Asio handler that ThreadSanitizer does not model
  # the fence around it; the core itself uses no fences.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-tsan)
  endif()
  # The races of libraries that are let pass, for every test however ctest is
  # started; the caller's own options stay in front.
  set(QORVWB_TEST_ENVIRONMENT_MODIFICATION
      "TSAN_OPTIONS=string_append::suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp")
elseif(NOT QORVWB_SANITIZE STREQUAL "")
  message(FATAL_ERROR "QORVWB_SANITIZE must be empty, 'address' or 'thread'")
endif()

if(QORVWB_BUILD_FUZZ)
  # Instrument everything for coverage; only the fuzz binaries link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
