# Warnings for targets built from our own sources. Third-party headers come in as system
# headers, so they never trip these.
function(mirabo_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /permissive-)
    if(MIRABO_WERROR)
      target_compile_options(${target} PRIVATE /WX)
    endif()
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
  if(MIRABO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
