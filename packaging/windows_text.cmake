# Texts for Windows users, made at configure time from the sources here, which
# are UTF-8 with LF line ends: @PROJECT_VERSION@ filled in, CR LF line ends, and
# the encoding the reader of the text needs.
#   UTF-8-BOM: UTF-8 with a byte order mark, for Notepad.
#   GBK: code page 936, for cmd on a Chinese Windows, which reads a batch file
#        in the console's code page.
function(lexorin_windows_text source output encoding)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} text)
  string(CONFIGURE "${text}" text @ONLY)
  string(REPLACE "\n" "\r\n" text "${text}")
  if(encoding STREQUAL "UTF-8-BOM")
    string(ASCII 239 187 191 bom)
    file(WRITE ${output} "${bom}${text}")
  elseif(encoding STREQUAL "GBK")
    find_program(LEXORIN_ICONV iconv)
    if(NOT LEXORIN_ICONV)
      message(FATAL_ERROR "iconv is needed to write ${output} in GBK")
    endif()
    file(WRITE ${output}.utf-8 "${text}")
    execute_process(COMMAND ${LEXORIN_ICONV} -f UTF-8 -t GBK
                    INPUT_FILE ${output}.utf-8 OUTPUT_FILE ${output} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "${source} cannot be written in GBK")
    endif()
  else()
    message(FATAL_ERROR "unknown encoding ${encoding}")
  endif()
endfunction()
