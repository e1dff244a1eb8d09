# -DQORO_SANITIZE=ON builds everything under AddressSanitizer and UndefinedBehaviorSanitizer.
option(QORO_SANITIZE "Build with ASan and UBSan" OFF)
if(QORO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
