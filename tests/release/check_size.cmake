# The release DLL, stripped, stays within its size budget.
file(SIZE ${DLL} size)
math(EXPR kib "${size} / 1024")
if(size GREATER LIMIT)
  message(FATAL_ERROR "${DLL} is ${size} bytes (${kib} KiB), over the limit of ${LIMIT}")
endif()
message(STATUS "${kib} KiB (${size} bytes), limit ${LIMIT}")
