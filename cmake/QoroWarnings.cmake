# Strict warnings for our own targets; third-party headers come in as SYSTEM.
# GCC 12's flow-based warnings fire inside libstdc++ at -O2/-O3 (std::string
# concatenation, std::optional, std::function, std::regex) where the code is
# plainly sound; they stay off. The sanitizer build checks bounds and
# initialisation at run time instead.
# Clang flags every comparison of rapidjson member iterators under C++20: the
# library declares its operators in a way the reversed-candidate rule finds
# ambiguous, and the fix belongs in the library, so that one warning is off.
function(qoro_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread>
    $<$<CXX_COMPILER_ID:Clang>:-Wno-ambiguous-reversed-operator>)
endfunction()
