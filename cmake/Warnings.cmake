# Compile options shared by every target of the project (not by dependencies).
add_library(ormelle_options INTERFACE)
target_compile_options(ormelle_options INTERFACE
  -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor -Wno-missing-field-initializers
  $<$<BOOL:${ORMELLE_WERROR}>:-Werror>)
target_compile_definitions(ormelle_options INTERFACE
  WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601 _WIN32_IE=0x0800
  STRICT)
target_link_options(ormelle_options INTERFACE -static)

# Only what is used ends up in the DLL.
target_compile_options(ormelle_options INTERFACE -ffunction-sections -fdata-sections)
target_link_options(ormelle_options INTERFACE -Wl,--gc-sections)
# -O2 in place of the release default -O3, which makes the DLL 160 KB larger.
target_compile_options(ormelle_options INTERFACE $<$<CONFIG:Release>:-O2>)

if(ORMELLE_CHECKED)
  # Standard-library assertions, a trap (illegal instruction) on undefined
  # behaviour, and frame pointers for readable fault addresses.
  target_compile_definitions(ormelle_options INTERFACE _GLIBCXX_ASSERTIONS ORMELLE_CHECKED=1)
  target_compile_options(ormelle_options INTERFACE
    -fsanitize=undefined -fsanitize-undefined-trap-on-error -fno-sanitize=vptr
    -fno-omit-frame-pointer)
endif()
