# The linker's view of the ranks. Each library is linked whole (every object, not only those a
# program happens to need) into an empty program, with nothing but the libraries it links itself:
# the lower folders it may use and what they need outside the project. A call into a folder it
# may not use has no definition there, and the link fails, naming the symbol.
#   rank_link_check(LIBRARY...)   adds the target rank_link_check, built with everything
function(rank_link_check)
  add_custom_target(rank_link_check ALL)
  foreach(library ${ARGN})
    get_target_property(uses ${library} INTERFACE_LINK_LIBRARIES)
    set(check ${library}_link_check)
    add_executable(${check} ${CMAKE_SOURCE_DIR}/cmake/rank_link_check.cpp)
    set_target_properties(${check} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/rank_link_check)
    add_dependencies(${check} ${library})
    set_property(TARGET ${check} APPEND PROPERTY LINK_DEPENDS $<TARGET_FILE:${library}>)
    target_link_options(${check} PRIVATE "LINKER:--whole-archive" "$<TARGET_FILE:${library}>"
      "LINKER:--no-whole-archive")
    if(uses)
      target_link_libraries(${check} PRIVATE ${uses})
    endif()
    add_dependencies(rank_link_check ${check})
  endforeach()
endfunction()
