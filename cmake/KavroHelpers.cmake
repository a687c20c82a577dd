# kavro_sources(VAR DIR...): every .cpp/.h below the folders, re-globbed when files come or go.
function(kavro_sources var)
  set(found)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE part CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND found ${part})
  endforeach()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# kavro_add_gtest(NAME DIR LIBS...): one test program from the .cpp files of DIR, each case its own
# CTest test so the suite runs in parallel and a crash names the case.
include(GoogleTest)
function(kavro_add_gtest name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KAVRO_SQL_DIR=${PROJECT_SOURCE_DIR}/engine/sql"
               TIMEOUT 300)
endfunction()
