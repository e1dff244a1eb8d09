# Strict warnings for our own targets; third-party headers come in as SYSTEM.
# -Wmaybe-uninitialized stays off: GCC 12 at -O2 reports it inside libstdc++
# (std::optional, std::function, std::regex), most of all under the sanitizers,
# where the values are plainly initialised.
function(qoro_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
endfunction()
