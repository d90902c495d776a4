// Compiled as C++: the functions are extern "C" and cdecl, so their names and
// calling convention match what a C host sees.
#include <ormelle.h>

#include <type_traits>

static_assert(std::is_same_v<decltype(&omLoadSkin), int(__cdecl*)(const char*, int)>);
static_assert(
    std::is_same_v<decltype(&omLoadSkinFromRes), int(__cdecl*)(const char*, const char*)>);
static_assert(std::is_same_v<decltype(&omAddStyleFile), int(__cdecl*)(const char*)>);
static_assert(std::is_same_v<decltype(&omExitSkin), int(__cdecl*)()>);
static_assert(std::is_same_v<decltype(&omGetLastError), int(__cdecl*)()>);

// A host keeps tab-strip handles by value: the layout is the vtable pointer
// and the pointer to the strip.
static_assert(std::is_polymorphic_v<omTabControl>);
static_assert(sizeof(omTabControl) == 2 * sizeof(void*));
static_assert(
    std::is_same_v<decltype(&omTabControl::CreateTabWidget), omTabControl* (*)(HWND, const char*)>);
static_assert(std::is_same_v<decltype(&omTabControl::GetItemRect), RECT (omTabControl::*)(int)>);
