# Reading the libraries' headers is half the time of an instrumented build. The release build does without this, and so
# still notices a missing include. It is meant for clang: g++ then warns of things inside the headers.

set(standard <algorithm> <array> <chrono> <cmath> <filesystem> <functional> <list> <map> <memory> <mutex> <optional>
             <set> <span> <sstream> <string> <unordered_map> <variant> <vector>)

function(precompile_in folder)
  get_directory_property(targets DIRECTORY ${folder} BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count LESS 4)
      continue()
    endif()
    target_precompile_headers(${target} PRIVATE ${standard})
    if(target MATCHES "(^|_)test_")
      target_precompile_headers(${target} PRIVATE <gmock/gmock.h>)
    endif()
    if(target MATCHES "(^|_)test_|^tovra_game$")
      target_precompile_headers(${target} PRIVATE <json/json.h> ${PROJECT_SOURCE_DIR}/engine/Engine.h)
    endif()
  endforeach()

  get_directory_property(folders DIRECTORY ${folder} SUBDIRECTORIES)
  foreach(below IN LISTS folders)
    precompile_in(${below})
  endforeach()
endfunction()

precompile_in(${PROJECT_SOURCE_DIR})
