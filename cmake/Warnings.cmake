# Our own code builds with every warning as an error; third-party sources do not.
function(zyq_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # The GUI peers implement engine operations next to VSTGUI's methods of the same name on
  # purpose; clang's warning about the hidden overloads does not apply to them.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:Clang>:-Wno-overloaded-virtual>)
endfunction()

# A static library of our own, one per source folder.
function(zyq_library target)
  add_library(${target} STATIC ${ARGN})
  zyq_warnings(${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
