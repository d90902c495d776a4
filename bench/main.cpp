// ormelle-bench: times every registered case against its baseline and prints
// one table. Case and baseline alternate, several repetitions each, and the
// medians are compared, so that a machine's drift touches both alike.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench.h"

namespace ormelle::bench {
namespace {

std::vector<Case>& Cases() {
  static std::vector<Case> cases;
  return cases;
}

// The counts spent paused within the batch being timed.
LONGLONG g_paused = 0;
LONGLONG g_pauseStart = 0;

LONGLONG Now() {
  LARGE_INTEGER now;
  ::QueryPerformanceCounter(&now);
  return now.QuadPart;
}

double Seconds(const std::function<void(int)>& work, int iterations) {
  static const double frequency = [] {
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  g_paused = 0;
  const LONGLONG start = Now();
  work(iterations);
  const LONGLONG end = Now();
  return static_cast<double>(end - start - g_paused) / frequency;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A fault anywhere ends the run with a failure; Wine would hide some.
LONG CALLBACK OnFault(EXCEPTION_POINTERS* info) {
  const DWORD code = info->ExceptionRecord->ExceptionCode;
  if (code != EXCEPTION_ACCESS_VIOLATION && code != EXCEPTION_ILLEGAL_INSTRUCTION &&
      code != EXCEPTION_STACK_OVERFLOW && code != EXCEPTION_INT_DIVIDE_BY_ZERO) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  std::fprintf(stderr, "\nFAULT: exception %08lx at %p\n", code,
               info->ExceptionRecord->ExceptionAddress);
  std::fflush(stderr);
  ::TerminateProcess(::GetCurrentProcess(), 0xFA);
  return EXCEPTION_CONTINUE_SEARCH;
}

// Three or four significant digits; long times in milliseconds or seconds.
std::string Figure(double value, std::string unit) {
  if (unit == "us" && value >= 1e6) {
    value /= 1e6;
    unit = "s";
  } else if (unit == "us" && value >= 1e4) {
    value /= 1e3;
    unit = "ms";
  }
  char text[32];
  const int decimals = value >= 1000 ? 0 : value >= 100 ? 1 : value >= 10 ? 2 : 3;
  std::snprintf(text, sizeof(text), "%.*f %s", decimals, value, unit.c_str());
  return text;
}

// Microseconds per operation of the case and of its baseline.
std::pair<double, double> Time(const Case& c) {
  // One untimed round of each warms caches and lazy set-up.
  c.run(c.iterations);
  c.baseline(c.iterations);
  std::vector<double> caseTimes, baseTimes;
  for (int i = 0; i < c.repetitions; ++i) {
    caseTimes.push_back(Seconds(c.run, c.iterations));
    baseTimes.push_back(Seconds(c.baseline, c.iterations));
  }
  return {Median(caseTimes) * 1e6 / c.iterations, Median(baseTimes) * 1e6 / c.iterations};
}

}  // namespace

BenchCase::BenchCase(Case c) {
  Cases().push_back(std::move(c));
}

size_t HeapBytesInUse() {
  std::vector<HANDLE> heaps(::GetProcessHeaps(0, nullptr) + 16);
  heaps.resize(::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
  size_t total = 0;
  for (HANDLE heap : heaps) {
    PROCESS_HEAP_ENTRY entry{};
    if (!::HeapLock(heap)) continue;
    while (::HeapWalk(heap, &entry)) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
    }
    ::HeapUnlock(heap);
  }
  return total;
}

void PauseClock() {
  g_pauseStart = Now();
}

void ResumeClock() {
  g_paused += Now() - g_pauseStart;
}

}  // namespace ormelle::bench

// Arguments, when given, pick the cases whose names contain one of them.
int main(int argc, char** argv) {
  using namespace ormelle::bench;
  ::AddVectoredExceptionHandler(1, &OnFault);
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);

  std::printf("%-36s %11s  %-30s %11s %7s %8s\n", "case", "case", "baseline", "baseline", "ratio",
              "at most");
  int run = 0, missed = 0;
  for (Case& c : Cases()) {
    const bool picked = argc < 2 || std::any_of(argv + 1, argv + argc, [&](const char* word) {
                          return c.name.find(word) != std::string::npos;
                        });
    if (!picked) continue;
    c.setUp();
    const auto [value, base] = c.measure ? c.measure() : Time(c);
    const std::string note = c.note ? c.note() : std::string();
    c.tearDown();
    const double ratio = base > 0 ? value / base : 0;
    const bool met = ratio <= c.targetRatio;
    ++run;
    missed += met ? 0 : 1;
    std::printf("%-36s %11s  %-30s %11s %6.2fx %7.2fx%s\n", c.name.c_str(),
                Figure(value, c.unit).c_str(), c.baselineName.c_str(), Figure(base, c.unit).c_str(),
                ratio, c.targetRatio, met ? "" : "  MISSED");
    if (!note.empty()) std::printf("    %s\n", note.c_str());
    std::fflush(stdout);
  }
  std::printf("%d cases, %d over target\n", run, missed);
  return 0;
}
