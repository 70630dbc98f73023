# The computer players' play must not change when their code is made faster:
# for each rule set of referenz/ the simulator's log of a fixed run must be the
# one recorded before (its SHA-256 in <name>.sha256, its first games readable
# in <name>.jsonl, to show where a difference starts).
#   -DSIM=<program> -DDIR=<scratch folder> -DREF=<referenz folder> [-DAUFNEHMEN=1]
# With AUFNEHMEN the references are written instead of compared; record them
# only from a program whose play is the one to keep.
set(laeufe
    "grund 1 1000"
    "karten40 2 1000"
    "solo 3 1000"
    "einwerfen 4 1000"
    "schweine 5 1000"
    "ansageschweine 6 1000"
    "joker 9 1000"
    "jokeraus 7 1000"
    "stile 8 1000")
set(lesbar 3)  # games kept readable
file(MAKE_DIRECTORY ${DIR})
set(fehler "")
foreach(lauf ${laeufe})
  separate_arguments(teile UNIX_COMMAND "${lauf}")
  list(GET teile 0 name)
  list(GET teile 1 saat)
  list(GET teile 2 spiele)
  set(log ${DIR}/${name}.jsonl)
  execute_process(COMMAND ${SIM} --seed ${saat} --games ${spiele} --ini ${REF}/${name}.ini --log ${log}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE aus)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: velor-sim ended with ${rc}")
  endif()
  file(SHA256 ${log} summe)
  file(STRINGS ${log} zeilen LIMIT_COUNT ${lesbar})
  list(JOIN zeilen "\n" anfang)
  if(AUFNEHMEN)
    file(WRITE ${REF}/${name}.sha256 "${summe}\n")
    file(WRITE ${REF}/${name}.jsonl "${anfang}\n")
    message(STATUS "${name}: ${spiele} games recorded")
    continue()
  endif()
  file(STRINGS ${REF}/${name}.sha256 erwartet LIMIT_COUNT 1)
  if(summe STREQUAL erwartet)
    message(STATUS "${name}: ${spiele} games as before")
    continue()
  endif()
  # Name the first game that differs when it is among the readable ones.
  file(STRINGS ${REF}/${name}.jsonl vorher)
  set(wo "after the first ${lesbar} games")
  set(i 0)
  foreach(z ${zeilen})
    list(LENGTH vorher n)
    if(i LESS n)
      list(GET vorher ${i} v)
    else()
      set(v "")
    endif()
    if(NOT z STREQUAL v)
      math(EXPR nr "${i} + 1")
      set(wo "in game ${nr}")
      break()
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  string(APPEND fehler "${name} (seed ${saat}, ${spiele} games): the log differs ${wo}; log kept in ${log}\n")
endforeach()
if(fehler)
  message(FATAL_ERROR "The play changed:\n${fehler}")
endif()
