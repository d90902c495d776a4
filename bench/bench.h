// The speed harness. A case times one piece of work against a baseline that
// does the same without the library (or with the cheapest way the library
// could do it), in the same run, and states the ratio it should stay under.
// Cases register themselves with a BenchCase object at namespace scope.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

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
  // A case that is not a time (bytes, say) measures itself and its baseline
  // once, in `unit`, and leaves run and baseline empty.
  std::function<std::pair<double, double>()> measure;
  const char* unit = "us";
  // Figures the ratio alone does not show, printed under the case's row
  // after it was timed and before it is torn down.
  std::function<std::string()> note;
  // Timed rounds of each side; the medians are compared. Cases whose one
  // round takes seconds take fewer.
  int repetitions = 15;
};

struct BenchCase {
  explicit BenchCase(Case c);
};

// The bytes of every block in use on the process's heaps.
size_t HeapBytesInUse();

// Stop and restart the clock of the batch being timed: what runs between the
// two (closing a modal loop once the moment being timed has come) is not
// counted. Every pause is followed by a resume within the same batch.
void PauseClock();
void ResumeClock();

}  // namespace ormelle::bench
