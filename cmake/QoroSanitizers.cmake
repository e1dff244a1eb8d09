# -DQORO_SANITIZE=ON builds everything under AddressSanitizer and UndefinedBehaviorSanitizer.
option(QORO_SANITIZE "Build with ASan and UBSan" OFF)
# -DQORO_TSAN=ON builds everything under ThreadSanitizer (scripts/tsan.sh runs the threaded suites).
option(QORO_TSAN "Build with ThreadSanitizer" OFF)
if(QORO_SANITIZE AND QORO_TSAN)
  message(FATAL_ERROR "QORO_SANITIZE and QORO_TSAN cannot be combined: build them in separate trees")
endif()
if(QORO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(QORO_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# -DQORO_FUZZ=ON (clang only) builds every library for libFuzzer with ASan and
# UBSan, and the harnesses under fuzz/. scripts/fuzz.sh drives it.
option(QORO_FUZZ "Build the libFuzzer harnesses (clang)" OFF)
if(QORO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QORO_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  # Clang 14 cannot assemble coroutines that carry both coverage counters and
  # the indirect-call type check (-fsanitize=function); that one check goes.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                      -fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/FuzzIgnorelist.txt)
  add_link_options(-fsanitize=address,undefined)
endif()
