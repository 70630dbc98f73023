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

# Writes the INI file, plays that many games by it and leaves the summary in
# aus and the log's lines in zeilen. A relative name means the working
# folder, not the program's config folder.
function(mit_datei name inhalt spiele log)
  file(WRITE ${DIR}/${name} "${inhalt}")
  execute_process(COMMAND ${SIM} --seed 4711 --games ${spiele} --ini ${name} --log ${DIR}/${log}
                  WORKING_DIRECTORY ${DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE ausgabe)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "velor-sim with ${name} ended with ${rc}")
  endif()
  file(STRINGS ${DIR}/${log} z)
  set(zeilen "${z}" PARENT_SCOPE)
  set(aus "${ausgabe}" PARENT_SCOPE)
endfunction()

mit_datei(regeln.ini "[Optionen]\r\nScharfer_Lumo=-1\r\nHerzZehn=0\r\n" 2 c.jsonl)
foreach(z ${zeilen})
  if(NOT z MATCHES "\"kartenzahl\":40," OR NOT z MATCHES "\"HerzZehn\":0,")
    message(FATAL_ERROR "the rules of the INI file were not used: ${z}")
  endif()
endforeach()

# A hand-written file is played as it is written where the game can play it:
# the third seat leads the first game of every partie, a partie has ten
# games, Kontra and the limits may come until the seventh and eighth trick,
# and the styles lie between and beside the four the dialog names. What the
# game cannot play (a card back or a deck it does not have) keeps its
# default; either way every game is played to its end.
mit_datei(frei.ini
          "[Optionen]\r\nVorhand=3\r\nEnde_nach=10\r\nKontra=7\r\nLimit=8\r\ncharakter1=1\r\ncharakter2=6\r\ncharakter3=999\r\ncharakter4=-99\r\nKartenbild=3\r\nBoxen=7\r\nEinsammeln=-2147483648\r\nSopu_Fuchs=1\r\n"
          300 d.jsonl)
if(NOT aus MATCHES "^300 Spiele, ")
  message(FATAL_ERROR "the hand-written file: unexpected summary: ${aus}")
endif()
list(LENGTH zeilen n)
if(NOT n EQUAL 300)
  message(FATAL_ERROR "the hand-written file: expected 300 log lines, got ${n}")
endif()
set(partieanfaenge 0)
set(spaete 0)
foreach(z ${zeilen})
  if(z MATCHES "\"spielnummer\":1,")
    math(EXPR partieanfaenge "${partieanfaenge} + 1")
    if(NOT z MATCHES "^{\"game\":[0-9]+,\"vorhand\":3,")
      message(FATAL_ERROR "the first game of a partie is not led by seat 3: ${z}")
    endif()
  endif()
  if(z MATCHES "\"spielnummer\":(1[1-9]|[2-9][0-9]),")
    message(FATAL_ERROR "a partie of more than ten games: ${z}")
  endif()
  # The announcements; their "trick" counts the tricks done when they came.
  string(FIND "${z}" "\"ansagen\":[" anfang)
  string(SUBSTRING "${z}" ${anfang} -1 ansagen)
  string(FIND "${ansagen}" "]" ende)
  string(SUBSTRING "${ansagen}" 0 ${ende} ansagen)
  if(ansagen MATCHES "\"trick\":([89]|1[0-2]),")
    message(FATAL_ERROR "an announcement after the eighth trick: ${z}")
  endif()
  if(ansagen MATCHES "\"trick\":[5-7],")
    math(EXPR spaete "${spaete} + 1")
  endif()
endforeach()
if(partieanfaenge LESS 25)
  message(FATAL_ERROR "the partie did not end after ten games: ${partieanfaenge} starts in 300 games")
endif()
if(spaete EQUAL 0)
  message(FATAL_ERROR "no announcement after the fifth trick: the deadlines of the file were not used")
endif()

# A partie longer than the per-game table, as a file asks for it: game 97 is
# settled by points, and with the default 30 points to pass it ends there.
mit_datei(lang.ini "[Optionen]\r\nEnde_nach=100\r\n" 200 e.jsonl)
set(spiel97 0)
foreach(z ${zeilen})
  if(z MATCHES "\"spielnummer\":97,\"ansagen\":[^\n]*\"ergebnis\":{")
    math(EXPR spiel97 "${spiel97} + 1")
  endif()
  if(z MATCHES "\"spielnummer\":(9[89]|[1-9][0-9][0-9]),")
    message(FATAL_ERROR "a partie of 100 games went on past game 97 with its totals above 30: ${z}")
  endif()
endforeach()
if(NOT spiel97 EQUAL 2)
  message(FATAL_ERROR "expected two parties to end at their settled game 97, got ${spiel97}")
endif()
