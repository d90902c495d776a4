// The entry point of every test program. Wine drops faults raised inside
// some window messages (WM_PAINT, WM_NCDESTROY) and lets the program run on,
// so a vectored handler ends the process with a failure on any fault first.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

namespace {

constexpr UINT kFaultExitCode = 0xFA;

const char* FaultName(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
      return "access violation";
    case EXCEPTION_ILLEGAL_INSTRUCTION:
      return "illegal instruction (a checked-build trap)";
    case EXCEPTION_STACK_OVERFLOW:
      return "stack overflow";
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
      return "integer division by zero";
    case EXCEPTION_INT_OVERFLOW:
      return "integer overflow";
    case EXCEPTION_PRIV_INSTRUCTION:
      return "privileged instruction";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
      return "array bounds exceeded";
    case EXCEPTION_DATATYPE_MISALIGNMENT:
      return "misaligned data";
    case EXCEPTION_IN_PAGE_ERROR:
      return "in-page error";
    case EXCEPTION_BREAKPOINT:
      return "breakpoint";
    default:
      return nullptr;
  }
}

LONG CALLBACK OnFault(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD* record = info->ExceptionRecord;
  const char* name = FaultName(record->ExceptionCode);
  if (!name) return EXCEPTION_CONTINUE_SEARCH;
  HMODULE module = nullptr;
  char moduleName[MAX_PATH] = "?";
  if (::GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<LPCSTR>(record->ExceptionAddress), &module)) {
    ::GetModuleFileNameA(module, moduleName, MAX_PATH);
  }
  std::fprintf(stderr, "\nFAULT: %s at %p in %s (module base %p)\n", name, record->ExceptionAddress,
               moduleName, static_cast<void*>(module));
  if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2) {
    std::fprintf(stderr, "FAULT: %s address %p\n",
                 record->ExceptionInformation[0] ? "writing" : "reading",
                 reinterpret_cast<void*>(record->ExceptionInformation[1]));
  }
  // The words at the top of the stack usually hold the caller's address.
  const auto* stack = reinterpret_cast<const uintptr_t*>(info->ContextRecord->Esp);
  std::fprintf(stderr, "FAULT: stack");
  for (int i = 0; i < 8 && !::IsBadReadPtr(stack + i, sizeof *stack); ++i) {
    std::fprintf(stderr, " %08x", static_cast<unsigned>(stack[i]));
  }
  std::fprintf(stderr, "\n");
  std::fflush(stderr);
  ::TerminateProcess(::GetCurrentProcess(), kFaultExitCode);
  return EXCEPTION_CONTINUE_SEARCH;
}

// The first window of a process makes GDI objects that the system keeps
// (caches of DCs, fonts and brushes). Making them before any test runs keeps
// them out of the tests' leak counts.
void WarmUpWindowing() {
  for (const char* cls : {"STATIC", "BUTTON", "EDIT", "LISTBOX"}) {
    HWND hwnd = ::CreateWindowExA(0, cls, "warm-up", WS_POPUP | WS_VISIBLE, 0, 0, 120, 40, nullptr,
                                  nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::UpdateWindow(hwnd);
    if (HDC dc = ::GetDC(hwnd)) ::ReleaseDC(hwnd, dc);
    ::DestroyWindow(hwnd);
  }
  // Overlapping windows, one of them shown after it was created hidden, fill
  // the caches of visible regions.
  HWND below = ::CreateWindowExA(0, "STATIC", "warm-up", WS_POPUP | WS_VISIBLE, 0, 0, 120, 40,
                                 nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
  HWND hidden = ::CreateWindowExA(0, "STATIC", "warm-up", WS_POPUP, 0, 0, 120, 40, nullptr, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
  ::ShowWindow(hidden, SW_SHOWNOACTIVATE);
  ::UpdateWindow(hidden);
  ::UpdateWindow(below);
  ::DestroyWindow(hidden);
  ::DestroyWindow(below);
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
}

}  // namespace

int main(int argc, char** argv) {
  ::AddVectoredExceptionHandler(1, &OnFault);
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  ::testing::InitGoogleTest(&argc, argv);
  WarmUpWindowing();
  return RUN_ALL_TESTS();
}
