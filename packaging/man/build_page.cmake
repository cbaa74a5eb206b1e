# Builds one manual page: the scdoc source (with the line @RESULT_CODES@
# replaced by the file FRAGMENT when given) into roff, then gzip -9n of it.
# Variables: SCDOC, GZIP, SOURCE, FRAGMENT (optional), OUTPUT (the roff file).
file(READ ${SOURCE} text)
if(FRAGMENT)
  file(READ ${FRAGMENT} fragment)
  string(REPLACE "@RESULT_CODES@\n" "${fragment}" text "${text}")
endif()
if(text MATCHES "@RESULT_CODES@")
  message(FATAL_ERROR "${SOURCE}: @RESULT_CODES@ left unreplaced")
endif()
file(WRITE ${OUTPUT}.scd "${text}")
execute_process(COMMAND ${SCDOC} INPUT_FILE ${OUTPUT}.scd OUTPUT_FILE ${OUTPUT}
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scdoc failed on ${SOURCE}: ${errors}")
endif()
execute_process(COMMAND ${GZIP} -9 -n -f -k ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${OUTPUT}")
endif()
