// The speed harness. A case times one piece of work against a baseline that
// does the same without the library (or with the cheapest way the library
// could do it), in the same run, and states the ratio it should stay under.
// Cases register themselves with a BenchCase object at namespace scope.
#pragma once

#include <functional>
#include <string>

namespace ormelle::bench {

struct Case {
  std::string name;
  std::string baselineName;
  // Each runs one batch of `iterations` operations; set-up and tear-down
  // belong outside the timed call.
  std::function<void(int iterations)> run;
  std::function<void(int iterations)> baseline;
  int iterations;
  double targetRatio;  // the case may take at most this many times the baseline
  std::function<void()> setUp = [] {};
  std::function<void()> tearDown = [] {};
};

struct BenchCase {
  explicit BenchCase(Case c);
};

// Stop and restart the clock of the batch being timed: what runs between the
// two (closing a modal loop once the moment being timed has come) is not
// counted. Every pause is followed by a resume within the same batch.
void PauseClock();
void ResumeClock();

}  // namespace ormelle::bench
