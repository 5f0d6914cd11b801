# The warnings every target of the project is compiled with: linked as
# qovi_warnings, so that they are stated once. C and C++ only: the resource
# compiler takes no such flags.
add_library(qovi_warnings INTERFACE)
target_compile_options(qovi_warnings INTERFACE "$<$<COMPILE_LANGUAGE:C,CXX>:-Wall;-Wextra>")
