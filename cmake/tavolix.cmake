# tavolix_library(NAME DIR DEPS ... [EXCLUDE file ...])
# One static library from every .cpp in DIR (not recursive); a folder without
# sources yet becomes an interface library so its dependants still link.
function(tavolix_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${dir}/${ex})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tavolix_reaches(OUT TARGETS WANTED)
# Whether one of TARGETS is WANTED or links it, directly or through others.
function(tavolix_reaches out targets wanted)
  set(found FALSE)
  foreach(t ${targets})
    if(t STREQUAL wanted)
      set(found TRUE)
    elseif(TARGET ${t})
      get_target_property(deps ${t} INTERFACE_LINK_LIBRARIES)
      if(deps)
        tavolix_reaches(sub "${deps}" ${wanted})
        if(sub)
          set(found TRUE)
        endif()
      endif()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# tavolix_tests(DIR LIBS ...)
# One test executable per folder under tests/, from every *_test.cpp in it,
# built after the other process they may start (target table_process).
# A program over the UI layer gets the main of tests/support/, which makes an
# unexpected exception in an event a failure of the running test.
function(tavolix_tests dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" exe "test_${dir}")
  tavolix_reaches(over_ui "${ARG_LIBS}" platform_ui)
  if(over_ui)
    list(APPEND sources ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
    set(main GTest::gtest)
  else()
    set(main GTest::gtest_main)
  endif()
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock ${main})
  target_compile_definitions(${exe} PRIVATE
    TAVOLIX_FIXTURES="${TAVOLIX_FIXTURES_DIR}"
    TAVOLIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TAVOLIX_BINARY_DIR="${CMAKE_BINARY_DIR}"
    TAVOLIX_TABLE_PROCESS="$<TARGET_FILE:table_process>")
  add_dependencies(${exe} table_process)
  set_target_properties(${exe} PROPERTIES AUTOMOC ON)
  gtest_discover_tests(${exe}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
