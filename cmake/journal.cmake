# The local day journal mvkMaster.mdb: an empty SQLite file made from data/mvkMaster.sql and put
# into the program folder (the build folder, beside the executable). An existing journal with
# rows in it is never replaced; a schema change makes a fresh one only where none exists. It
# holds members' phones: its user's alone (0600), the empty one and one found there too.
find_program(SQLITE3_EXECUTABLE sqlite3 REQUIRED)
set(QENTA_JOURNAL_SCHEMA ${CMAKE_SOURCE_DIR}/data/mvkMaster.sql)
set(QENTA_JOURNAL_TEMPLATE ${CMAKE_BINARY_DIR}/journal/mvkMaster.mdb)
add_custom_command(
  OUTPUT ${QENTA_JOURNAL_TEMPLATE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/journal
  COMMAND ${CMAKE_COMMAND} -E rm -f ${QENTA_JOURNAL_TEMPLATE}
  COMMAND ${SQLITE3_EXECUTABLE} -batch -bail ${QENTA_JOURNAL_TEMPLATE} ".read ${QENTA_JOURNAL_SCHEMA}"
  DEPENDS ${QENTA_JOURNAL_SCHEMA}
  COMMENT "Writing the empty day journal mvkMaster.mdb"
  VERBATIM)
add_custom_target(journal ALL
  COMMAND ${CMAKE_COMMAND} -DSRC=${QENTA_JOURNAL_TEMPLATE} -DDST=${CMAKE_BINARY_DIR}/mvkMaster.mdb
          -P ${CMAKE_SOURCE_DIR}/cmake/journal_install.cmake.in
  DEPENDS ${QENTA_JOURNAL_TEMPLATE}
  VERBATIM)
