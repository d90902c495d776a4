// Speed cases of the drawing model, as functions that a benchmark harness
// calls. Each measures its case and a baseline in the same run and reports
// the ratio against the target; a case whose result differs from what it
// must compute fails regardless of speed.
#pragma once

#include <string>
#include <vector>

namespace ormelle::bench {

struct CaseResult {
  std::string name;
  double milliseconds = 0;          // the case, best of its runs
  double baselineMilliseconds = 0;  // the baseline, best of its runs
  double target = 0;                // the largest acceptable ratio
  bool correct = true;              // the case computed what it must
  std::string note;

  double ratio() const {
    return baselineMilliseconds > 0 ? milliseconds / baselineMilliseconds : 0;
  }
  bool passed() const { return correct && ratio() <= target; }
};

// Drawing an 800 x 600 picture with alpha, against the system's AlphaBlend
// of the same size into the same kind of buffer.
CaseResult AlphaImageCase();
// Recolouring a 1024 x 1024 picture, against decoding it from PNG; the
// pixels must equal the plain formula's.
CaseResult RecolorCase();
// Reading 2,000 styles, against reading 200; no image may be decoded.
CaseResult StyleLoadCase();

std::vector<CaseResult> RunDrawingCases();

}  // namespace ormelle::bench
