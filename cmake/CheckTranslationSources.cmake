# cmake -DLUPDATE=<lupdate> -DTS=<file.ts> -DSOURCES=<dir;dir...> -DWORK=<dir>
#       -P CheckTranslationSources.cmake
# Runs lupdate on a copy of the translation: a text of the sources that the translation does not
# hold yet, or one it holds that the sources lost, makes the copy differ. The committed file is
# not touched.
get_filename_component(name ${TS} NAME)
set(copy ${WORK}/check-${name})
file(COPY_FILE ${TS} ${copy})
execute_process(COMMAND ${LUPDATE} -no-obsolete -locations none ${SOURCES} -ts ${copy}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed:\n${out}${err}")
endif()
file(READ ${TS} before)
file(READ ${copy} after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "${TS} is not what lupdate makes of the sources (a text added, changed or "
                      "removed there); build the kest_update_translations target and translate "
                      "what it adds.\n${out}${err}")
endif()
