# Runs lupdate over the chat sources into scratch copies of the translation files and fails when a
# text has no finished English or German translation. The files in the tree are never touched.
# TS_BASE names the files (<TS_BASE>_en.ts, <TS_BASE>_de.ts); the chat program's by default.
if(NOT TS_BASE)
  set(TS_BASE tessaline)
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# Qt Designer forms carry texts too.
file(GLOB _sources ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.ui)
# Sources of another folder whose texts the program shows, one path a line.
if(EXTRA_SOURCES_FILE AND EXISTS ${EXTRA_SOURCES_FILE})
  file(STRINGS ${EXTRA_SOURCES_FILE} _extra)
  list(APPEND _sources ${_extra})
endif()
set(_failed "")
foreach(lang en de)
  set(_ts ${WORK_DIR}/${TS_BASE}_${lang}.ts)
  file(COPY ${SOURCE_DIR}/${TS_BASE}_${lang}.ts DESTINATION ${WORK_DIR})
  execute_process(COMMAND ${LUPDATE} -silent -locations none -no-obsolete ${_sources} -ts ${_ts}
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "lupdate failed for ${lang}: ${_out}${_err}")
  endif()
  file(READ ${_ts} _content)
  # A message without a finished translation: marked unfinished, or an empty translation.
  string(REGEX MATCHALL "<message>[^<]*<source>[^<]*</source>[^<]*<translation type=\"unfinished\"[^<]*</translation>" _open "${_content}")
  string(REGEX MATCHALL "<message>[^<]*<source>[^<]*</source>[^<]*<translation[^>]*/>" _empty "${_content}")
  foreach(m IN LISTS _open _empty)
    string(REGEX REPLACE ".*<source>([^<]*)</source>.*" "\\1" _src "${m}")
    list(APPEND _failed "${lang}: ${_src}")
  endforeach()
endforeach()
if(_failed)
  list(JOIN _failed "\n  " _text)
  message(FATAL_ERROR "Texts without a finished translation:\n  ${_text}")
endif()
message(STATUS "Every text has a finished English and German translation.")
