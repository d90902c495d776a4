// ormelle-bench: times every registered case against its baseline and prints
// one table. Case and baseline alternate, several repetitions each, and the
// medians are compared, so that a machine's drift touches both alike.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench.h"

namespace ormelle::bench {
namespace {

constexpr int kRepetitions = 15;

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

}  // namespace

BenchCase::BenchCase(Case c) {
  Cases().push_back(std::move(c));
}

void PauseClock() {
  g_pauseStart = Now();
}

void ResumeClock() {
  g_paused += Now() - g_pauseStart;
}

}  // namespace ormelle::bench

int main() {
  using namespace ormelle::bench;
  ::AddVectoredExceptionHandler(1, &OnFault);
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);

  std::printf("%-34s %12s  %-28s %12s %8s %8s\n", "case", "us/op", "baseline", "us/op", "ratio",
              "target");
  int missed = 0;
  for (Case& c : Cases()) {
    c.setUp();
    // One untimed round of each warms caches and lazy set-up.
    c.run(c.iterations);
    c.baseline(c.iterations);
    std::vector<double> caseTimes, baseTimes;
    for (int i = 0; i < kRepetitions; ++i) {
      caseTimes.push_back(Seconds(c.run, c.iterations));
      baseTimes.push_back(Seconds(c.baseline, c.iterations));
    }
    c.tearDown();
    const double caseUs = Median(caseTimes) * 1e6 / c.iterations;
    const double baseUs = Median(baseTimes) * 1e6 / c.iterations;
    const double ratio = baseUs > 0 ? caseUs / baseUs : 0;
    const bool met = ratio <= c.targetRatio;
    missed += met ? 0 : 1;
    std::printf("%-34s %12.3f  %-28s %12.3f %7.2fx %7.2fx%s\n", c.name.c_str(), caseUs,
                c.baselineName.c_str(), baseUs, ratio, c.targetRatio, met ? "" : "  MISSED");
  }
  std::printf("%zu cases, %d over target\n", Cases().size(), missed);
  return 0;
}
