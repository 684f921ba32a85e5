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

# A test directory: each *_test.cpp (GoogleTest) or tst_*.cpp (Qt Test) becomes one executable
# and one CTest test, linked against the given libraries.
function(blv_tests)
  cmake_parse_arguments(ARG "" "LABEL" "LIBS" ${ARGN})
  file(GLOB gtests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB qtests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(src IN LISTS gtests)
    get_filename_component(t ${src} NAME_WE)
    add_executable(${t} ${src})
    blv_expose(${t} PRIVATE)
    target_link_libraries(${t} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    add_test(NAME ${t} COMMAND ${t})
    set_tests_properties(${t} PROPERTIES ENVIRONMENT "BLV_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endforeach()
  foreach(src IN LISTS qtests)
    get_filename_component(t ${src} NAME_WE)
    qt_add_executable(${t} ${src})
    blv_expose(${t} PRIVATE)
    target_link_libraries(${t} PRIVATE ${ARG_LIBS} Qt6::Test)
    # Widget tests get an X server of their own, so they can run in parallel.
    add_test(NAME ${t} COMMAND ${PROJECT_SOURCE_DIR}/tests/with-x11.sh $<TARGET_FILE:${t}>)
    set_tests_properties(${t} PROPERTIES ENVIRONMENT
      "BLV_SOURCE_DIR=${PROJECT_SOURCE_DIR};QT_QPA_PLATFORM=xcb;LANG=en_US.UTF-8;LC_ALL=")
  endforeach()
endfunction()
