# cmake -DLRELEASE=<lrelease> -DTS=<file.ts> -DQM=<file.qm> -P ReleaseTranslation.cmake
# Compiles one translation and fails when it has an entry that is not translated yet: a text a
# program shows would then come out in the source language.
execute_process(COMMAND ${LRELEASE} ${TS} -qm ${QM}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lrelease failed on ${TS}:\n${out}${err}")
endif()
if(out MATCHES "([0-9]+) unfinished" AND NOT CMAKE_MATCH_1 EQUAL 0)
  message(FATAL_ERROR "${TS}: ${CMAKE_MATCH_1} entries are not translated:\n${out}")
endif()
if(out MATCHES "Ignored ([0-9]+) untranslated")
  message(FATAL_ERROR "${TS}: ${CMAKE_MATCH_1} entries are not translated:\n${out}")
endif()
