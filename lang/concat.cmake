# Joins a module's main source and its pieces into one module file.
file(READ ${MAIN} content)
string(REPLACE "|" ";" PIECES "${PIECES}")
foreach(piece ${PIECES})
  file(READ ${piece} part)
  string(APPEND content "\n" "${part}")
endforeach()
file(WRITE ${OUT}.tmp "${content}")
file(RENAME ${OUT}.tmp ${OUT})
