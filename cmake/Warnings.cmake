# The same warnings for every target of the project (not for its hosts).
add_compile_options(-Wall -Wextra -Wpedantic -Wno-unused-parameter)
