# Compares the DLL's export table with the expected list, checks that it
# imports only DLLs of the system and that it carries a version resource.
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${DLL}")
endif()

string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(([^\n]+\n)*)" table "${dump}")
string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" rows "${CMAKE_MATCH_1}")
set(actual "")
foreach(row IN LISTS rows)
  string(REGEX REPLACE "\\[ *[0-9]+\\] " "" name "${row}")
  list(APPEND actual "${name}")
endforeach()
list(SORT actual)
file(STRINGS ${EXPECTED} expected)
list(SORT expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "exports differ\n  expected: ${expected}\n  actual:   ${actual}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
# Import libraries spell the names differently; Windows ignores the case.
set(system KERNEL32.DLL USER32.DLL GDI32.DLL MSVCRT.DLL SHLWAPI.DLL COMCTL32.DLL MSIMG32.DLL
    OLE32.DLL OLEAUT32.DLL UXTHEME.DLL ADVAPI32.DLL SHELL32.DLL)
foreach(entry IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${entry}")
  string(TOUPPER "${dll}" upper)
  list(FIND system "${upper}" known)
  if(known EQUAL -1)
    message(FATAL_ERROR "the DLL imports ${dll}, which is not a system DLL")
  endif()
endforeach()
# A version resource: the UTF-16 key "VS_VERSION_INFO", then, aligned, the
# signature of the fixed file information.
file(READ ${DLL} bytes HEX)
set(key "")
foreach(char V S _ V E R S I O N _ I N F O)
  string(HEX "${char}" code)
  string(APPEND key "${code}00")
endforeach()
string(TOLOWER "${key}" key)
if(NOT bytes MATCHES "${key}0000(0000)?bd04effe")
  message(FATAL_ERROR "the DLL has no version resource")
endif()

list(LENGTH actual count)
message(STATUS "${count} exports as expected; imports: ${imports}")
