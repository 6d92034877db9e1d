add_library(qorvwb_warnings INTERFACE)
target_compile_options(qorvwb_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
link_libraries(qorvwb_warnings)
