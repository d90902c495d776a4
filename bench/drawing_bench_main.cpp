// Runs the drawing cases on their own and prints their ratios; the project's
// benchmark harness calls the same functions.
#include <cstdio>

#include "drawing_cases.h"

int main() {
  bool allPassed = true;
  for (const ormelle::bench::CaseResult& result : ormelle::bench::RunDrawingCases()) {
    std::printf("%-36s %8.2f ms  baseline %8.2f ms  ratio %5.2f (at most %.1f)  %s%s%s\n",
                result.name.c_str(), result.milliseconds, result.baselineMilliseconds,
                result.ratio(), result.target, result.passed() ? "ok" : "SLOW OR WRONG",
                result.note.empty() ? "" : ": ", result.note.c_str());
    allPassed = allPassed && result.passed();
  }
  return allPassed ? 0 : 1;
}
