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

# tavolix_tests(DIR LIBS ...)
# One test executable per folder under tests/, from every *_test.cpp in it,
# built after the other process they may start (target table_process).
function(tavolix_tests dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" exe "test_${dir}")
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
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
