# cmake -DDEFINITION=FILE -DOUT=DIR -P build_locale.cmake
# Builds a locale of nothing but the categories in DEFINITION into DIR.
# localedef warns about the categories the definition lacks and answers
# non-zero for them, so what it built decides.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND localedef -c -i ${DEFINITION} ${OUT}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT EXISTS ${OUT}/LC_NUMERIC)
  message(FATAL_ERROR "localedef made no LC_NUMERIC (status ${status}):\n${output}")
endif()
