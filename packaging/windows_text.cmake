# Texts for Windows users, made at configure time from the sources here, which
# are UTF-8 with LF line ends: @PROJECT_VERSION@ filled in, CR LF line ends, and
# the encoding the reader of the text needs.
#   UTF-8-BOM: UTF-8 with a byte order mark, for Notepad.
function(lexorin_windows_text source output encoding)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} text)
  string(CONFIGURE "${text}" text @ONLY)
  string(REPLACE "\n" "\r\n" text "${text}")
  if(encoding STREQUAL "UTF-8-BOM")
    string(ASCII 239 187 191 bom)
    file(WRITE ${output} "${bom}${text}")
  else()
    message(FATAL_ERROR "unknown encoding ${encoding}")
  endif()
endfunction()
