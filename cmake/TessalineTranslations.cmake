# The translations of one program (<base>_en, _de and _ru .ts beside its sources), compiled beside the
# program, which loads them from its working directory. lrelease only: the build never rewrites the
# sources. The test <test> checks that every text of the sources has a finished English and German
# translation. EXTRA_SOURCES: further sources whose texts the program shows (the screen framework's).
function(tessaline_program_translations program base test)
  cmake_parse_arguments(ARG "" "" "EXTRA_SOURCES" ${ARGN})
  set(_ts ${base}_en.ts ${base}_de.ts ${base}_ru.ts)
  set_source_files_properties(${_ts} PROPERTIES OUTPUT_LOCATION ${CMAKE_CURRENT_BINARY_DIR})
  qt5_add_translation(_qm ${_ts})
  add_custom_target(${base}_translations ALL DEPENDS ${_qm})
  add_dependencies(${program} ${base}_translations)

  get_target_property(_lupdate Qt5::lupdate IMPORTED_LOCATION)
  set(_extra_file ${CMAKE_CURRENT_BINARY_DIR}/${base}_extra_sources.txt)
  string(REPLACE ";" "\n" _extra "${ARG_EXTRA_SOURCES}")
  file(WRITE ${_extra_file} "${_extra}")
  add_test(NAME ${test}
           COMMAND ${CMAKE_COMMAND} -DLUPDATE=${_lupdate} -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}
                   -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/translation_check -DTS_BASE=${base}
                   -DEXTRA_SOURCES_FILE=${_extra_file}
                   -P ${PROJECT_SOURCE_DIR}/chat/checktranslations.cmake)
  set_tests_properties(${test} PROPERTIES LABELS headless)
endfunction()
