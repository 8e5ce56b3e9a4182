# km_module(name folder): one OBJECT library over every .cpp of a layout folder (none yet: skipped).
set_property(GLOBAL PROPERTY KM_MODULES "")
function(km_module name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  # The program's entry point belongs to the executable alone, never to the test binaries.
  list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_library(km_${name} OBJECT ${sources})
  target_link_libraries(km_${name} PUBLIC km_deps)
  set_property(GLOBAL APPEND PROPERTY KM_MODULES km_${name})
endfunction()

# Objects of an OBJECT library reach only the targets that link it directly, so every binary links
# every module itself.
function(km_link_modules target)
  get_property(modules GLOBAL PROPERTY KM_MODULES)
  foreach(m IN LISTS modules)
    target_link_libraries(${target} PRIVATE ${m})
  endforeach()
  target_link_libraries(${target} PRIVATE km_deps)
endfunction()
