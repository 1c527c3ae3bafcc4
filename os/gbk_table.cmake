# The characters of code page 936 for the browser build, whose C library has
# no such converter: a small program of the build machine asks the Linux
# build's own converter (os/code_pages_posix.cpp) and writes the table as a
# C++ array, so that the page decodes GBK exactly as the native report does.
function(lexorin_gbk_table target)
  find_program(LEXORIN_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(tool ${CMAKE_CURRENT_BINARY_DIR}/gbk_table_tool)
  set(table ${CMAKE_CURRENT_BINARY_DIR}/generated/gbk_table.inc)
  set(sources ${PROJECT_SOURCE_DIR}/os/gbk_table_tool.cpp ${PROJECT_SOURCE_DIR}/os/code_pages_posix.cpp)
  add_custom_command(OUTPUT ${table}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
    COMMAND ${LEXORIN_HOST_CXX} -std=c++17 -O1 -I${PROJECT_SOURCE_DIR} ${sources} -o ${tool}
    COMMAND ${tool} ${table}
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/os/code_pages.h
    COMMENT "Code page 936 from the build machine's converter"
    VERBATIM)
  target_sources(${target} PRIVATE ${table})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
endfunction()
