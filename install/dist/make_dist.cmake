# Makes the distribution folder DIST: the setup program and SETUP.INF at the top, the files
# it copies on the disk folders disk1 (programs and modules) and disk2 (lookup files, help,
# an example tournament). Run by the target dist with -DDIST= -DBIN= -DSOURCE= -DINSTALLER=
# -DWINDOW_PROGRAM= (the window program's file, "" when it is not built).
file(REMOVE_RECURSE ${DIST})
file(MAKE_DIRECTORY ${DIST}/disk1 ${DIST}/disk2)
file(COPY ${INSTALLER} DESTINATION ${DIST})

set(disk1 ${BIN}/bravoni-cli ${BIN}/ZIDEDER.DLL ${BIN}/BRAVNED.DLL ${BIN}/BRAVFRA.DLL ${BIN}/BRAVLGO.DLL
    ${SOURCE}/install/dist/BRAVONI.SVG)
if(WINDOW_PROGRAM)
  list(APPEND disk1 ${WINDOW_PROGRAM})
  set(BRAVONI_DIST_WINDOW_PROGRAM "1:bravoni, \"the tournament director\"")
  set(BRAVONI_DIST_WINDOW_ITEM "\"Bravoni\", bravoni, BRAVONI.SVG, 0, \"Game;BoardGame\"")
else()
  set(BRAVONI_DIST_WINDOW_PROGRAM "; (this build has no window program)")
  set(BRAVONI_DIST_WINDOW_ITEM "; (this build has no window program)")
endif()
file(COPY ${disk1} DESTINATION ${DIST}/disk1)
file(COPY ${BIN}/PLAYER.DBF ${BIN}/CLUBS.DAT ${BIN}/CLUBSNED.DAT ${BIN}/COUNTRY.DAT ${BIN}/BRAVONI.HTM
     DESTINATION ${DIST}/disk2)

# The example tournament: a small club event with its first round paired and one result in.
set(cli ${BIN}/bravoni-cli)
set(example ${DIST}/disk2/EXAMPLE.VAZ)
set(steps
    "new|${example}|--name|Example club championship|--rounds|5|--country|nl"
    "add-player|${example}|--name|Jansen, Piet|--rating|1850"
    "add-player|${example}|--name|de Vries, Anna|--rating|1920"
    "add-player|${example}|--name|Bakker, Kees|--rating|1710"
    "add-player|${example}|--name|Visser, Els|--rating|2010"
    "add-player|${example}|--name|Smit, Jan|--rating|1640"
    "add-player|${example}|--name|Mulder, Sanne|--rating|1780"
    "pair|${example}|--colour|white"
    "result|${example}|--board|1|--type|1-0")
foreach(step ${steps})
  string(REPLACE "|" ";" words "${step}")
  execute_process(COMMAND ${cli} ${words} WORKING_DIRECTORY ${DIST}/disk2 RESULT_VARIABLE rc
                  OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dist: bravoni-cli ${step} failed: ${err}")
  endif()
endforeach()

# SETUP.INF asks for what the files take, with a margin for the menu entries and the files
# the programs write beside themselves.
file(GLOB_RECURSE files ${DIST}/disk1/* ${DIST}/disk2/*)
set(total 0)
foreach(f ${files})
  file(SIZE ${f} size)
  math(EXPR total "${total} + ${size}")
endforeach()
math(EXPR BRAVONI_DIST_MINSPACE "${total} + 1048576")
configure_file(${SOURCE}/install/dist/SETUP.INF.in ${DIST}/SETUP.INF @ONLY NEWLINE_STYLE CRLF)
