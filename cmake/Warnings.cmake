# tavernix_warnings(target): the project's warning set, fatal when TAVERNIX_WERROR is on.
function(tavernix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(TAVERNIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
