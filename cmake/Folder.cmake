# Makes the headers of folder (default: the current source folder) includable by target as
# "<folder relative to the project root>/Header.h", and nothing else of the tree: a link in the
# build tree stands for the folder, so a target sees only the folders of what it links.
function(blv_expose target scope)
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 2)
    set(folder ${ARGV2})
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${folder})
  string(MAKE_C_IDENTIFIER ${rel} id)
  set(root ${CMAKE_BINARY_DIR}/include/${id})
  get_filename_component(parent ${root}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${folder} ${root}/${rel} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

# One library per source folder: every .cpp/.h/.ui/.qrc in the folder belongs to it, so adding a
# file needs no edit here.
# PUBLIC names what the library's headers expose; PRIVATE what only its sources use; NO_QT
# marks plain C++ that builds without Qt.
function(blv_folder_library name)
  cmake_parse_arguments(ARG "NO_QT" "" "PUBLIC;PRIVATE;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  set(forms ${sources})
  list(FILTER forms INCLUDE REGEX "\\.ui$")
  if(ARG_NO_QT)
    add_library(${name} STATIC ${sources})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  else()
    qt_add_library(${name} STATIC ${sources})
  endif()
  blv_expose(${name} PUBLIC)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  if(forms)
    # A form's class header includes its generated ui header.
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/include)
  endif()
endfunction()

# A test directory: each *_test.cpp (GoogleTest) or tst_*.cpp (Qt Test) becomes one executable,
# linked against the given libraries. Each GoogleTest case is its own CTest test, named
# <executable>.<Suite>.<Case>, so a failing run names the case; a Qt Test program is one CTest
# test (each would otherwise start an X server and load the fonts once per function).
# ENVIRONMENT gives the folder's tests one more VAR=value (the test command's tools).
# A test reports a missing input (sample tables, a print server) as skipped; see
# tests/support/Inputs.h.
function(blv_tests)
  cmake_parse_arguments(ARG "" "LABEL;ENVIRONMENT" "LIBS" ${ARGN})
  file(GLOB gtests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB qtests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  set(extra_env "")
  if(ARG_ENVIRONMENT)
    string(REPLACE "=" "=set:" extra_env ${ARG_ENVIRONMENT})
  endif()
  foreach(src IN LISTS gtests)
    get_filename_component(t ${src} NAME_WE)
    add_executable(${t} ${src})
    blv_expose(${t} PRIVATE)
    target_link_libraries(${t} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    # The discovered tests' properties pass through a script as one flat list, so each
    # property holds a single value: the source folder, and the one extra variable.
    set(props ENVIRONMENT "BLV_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    if(extra_env)
      list(APPEND props ENVIRONMENT_MODIFICATION "${extra_env}")
    endif()
    gtest_discover_tests(${t} TEST_PREFIX "${t}." NO_PRETTY_VALUES PROPERTIES ${props})
  endforeach()
  foreach(src IN LISTS qtests)
    get_filename_component(t ${src} NAME_WE)
    qt_add_executable(${t} ${src})
    blv_expose(${t} PRIVATE)
    target_link_libraries(${t} PRIVATE ${ARG_LIBS} Qt6::Test)
    # Widget tests get an X server of their own, so they can run in parallel.
    add_test(NAME ${t} COMMAND ${PROJECT_SOURCE_DIR}/tests/with-x11.sh $<TARGET_FILE:${t}>)
    set(env "BLV_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "QT_QPA_PLATFORM=xcb" "LANG=en_US.UTF-8" "LC_ALL=")
    if(ARG_ENVIRONMENT)
      list(APPEND env "${ARG_ENVIRONMENT}")
    endif()
    # A program skipped as a whole (its initTestCase skipped) is reported as skipped.
    set_tests_properties(${t} PROPERTIES ENVIRONMENT "${env}"
      SKIP_REGULAR_EXPRESSION "SKIP   : [A-Za-z0-9_:]+::initTestCase\\(\\)")
  endforeach()
endfunction()
