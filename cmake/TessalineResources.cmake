# One Qt resource file per program, made from resources/shared and resources/<program>: a file at
# resources/<folder>/QML/x.qml is served as qrc:/QML/x.qml. A screen document named in the program's
# screen list that does not exist yet is served by resources/<program>/QML/placeholderscreen.qml,
# so every screen id loads something until its own document lands.
#
# Every program also gets the Tahoma family under FONTS/ (the screens name that font): Debian's
# fonts-wine holds a free clone in a folder fontconfig does not read, so the build copies its files
# into the resources and each program registers them before any QML loads.
#
# tessaline_program_qrc(<program> <out-var> [SCREENS names...] [EXTRA alias=path ...])
set(TESSALINE_FONT_DIR /usr/share/wine/fonts CACHE PATH "Folder holding tahoma.ttf and tahomabd.ttf (Debian: fonts-wine)")
set(TESSALINE_FONT_FILES tahoma.ttf tahomabd.ttf)

function(tessaline_font_extras out)
  set(_extras "")
  foreach(_font ${TESSALINE_FONT_FILES})
    set(_src ${TESSALINE_FONT_DIR}/${_font})
    if(NOT EXISTS ${_src})
      message(FATAL_ERROR "Font ${_src} is missing: install the Debian package fonts-wine "
                          "(scripts/setup.sh does) or set TESSALINE_FONT_DIR to a folder holding ${TESSALINE_FONT_FILES}")
    endif()
    set(_copy ${CMAKE_BINARY_DIR}/resources/FONTS/${_font})
    configure_file(${_src} ${_copy} COPYONLY)
    list(APPEND _extras "FONTS/${_font}=${_copy}")
  endforeach()
  set(${out} ${_extras} PARENT_SCOPE)
endfunction()

function(tessaline_program_qrc program out)
  cmake_parse_arguments(ARG "" "" "SCREENS;EXTRA" ${ARGN})
  tessaline_font_extras(_fonts)
  list(APPEND ARG_EXTRA ${_fonts})
  set(_qrc ${CMAKE_BINARY_DIR}/resources/${program}.qrc)
  set(_root ${PROJECT_SOURCE_DIR}/resources)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${_root}/shared/* ${_root}/${program}/*)
  set(_aliases "")
  set(_body "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
  foreach(f ${_files})
    file(RELATIVE_PATH _rel ${_root} ${f})
    # Only the first folder goes (REGEX REPLACE would strip every folder, "^" matching again).
    string(REGEX MATCH "^[^/]+/(.*)$" _match "${_rel}")
    set(_alias "${CMAKE_MATCH_1}")
    if(_alias IN_LIST _aliases)
      message(FATAL_ERROR "resources: ${_alias} is in resources/shared and resources/${program}")
    endif()
    list(APPEND _aliases ${_alias})
    string(APPEND _body "  <file alias=\"${_alias}\">${f}</file>\n")
  endforeach()
  foreach(s ${ARG_SCREENS})
    if(NOT "QML/${s}" IN_LIST _aliases)
      string(APPEND _body "  <file alias=\"QML/${s}\">${_root}/${program}/QML/placeholderscreen.qml</file>\n")
    endif()
  endforeach()
  foreach(pair ${ARG_EXTRA})
    string(REPLACE "=" ";" _kv "${pair}")
    list(GET _kv 0 _alias)
    list(GET _kv 1 _path)
    string(APPEND _body "  <file alias=\"${_alias}\">${_path}</file>\n")
  endforeach()
  string(APPEND _body "</qresource>\n</RCC>\n")
  # Written only when it changes, so an unchanged tree does not rebuild the resources.
  file(WRITE ${_qrc}.new "${_body}")
  configure_file(${_qrc}.new ${_qrc} COPYONLY)
  set(${out} ${_qrc} PARENT_SCOPE)
endfunction()
