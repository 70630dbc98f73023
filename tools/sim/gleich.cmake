# Runs velor-sim twice with the same seed and rules and compares the logs byte
# for byte; a third run with other rules from an INI file (named relative to
# the working folder) must show them.
# -DSIM=<program> -DDIR=<scratch folder>
file(MAKE_DIRECTORY ${DIR})
foreach(lauf a b)
  execute_process(COMMAND ${SIM} --seed 4711 --games 40 --log ${DIR}/${lauf}.jsonl
                  RESULT_VARIABLE rc OUTPUT_VARIABLE aus)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "velor-sim ended with ${rc}")
  endif()
  if(NOT aus MATCHES "^40 Spiele, ")
    message(FATAL_ERROR "unexpected summary: ${aus}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DIR}/a.jsonl ${DIR}/b.jsonl RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the same seed gave different logs")
endif()
file(STRINGS ${DIR}/a.jsonl zeilen)
list(LENGTH zeilen n)
if(NOT n EQUAL 40)
  message(FATAL_ERROR "expected 40 log lines, got ${n}")
endif()

file(WRITE ${DIR}/regeln.ini "[Optionen]\r\nScharfer_Lumo=-1\r\nHerzZehn=0\r\n")
# A relative name means the working folder, not the program's config folder.
execute_process(COMMAND ${SIM} --seed 4711 --games 2 --ini regeln.ini --log ${DIR}/c.jsonl
                WORKING_DIRECTORY ${DIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "velor-sim with --ini ended with ${rc}")
endif()
file(STRINGS ${DIR}/c.jsonl zeilen)
foreach(z ${zeilen})
  if(NOT z MATCHES "\"kartenzahl\":40," OR NOT z MATCHES "\"HerzZehn\":0,")
    message(FATAL_ERROR "the rules of the INI file were not used: ${z}")
  endif()
endforeach()
