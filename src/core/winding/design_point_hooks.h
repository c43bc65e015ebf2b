#pragma once
// What a design point hands over to when it is complete, and what it reports
// back. The callers (manual design, search, performance point, curves, the
// command-line driver) wire the follow-ups; an empty hook does nothing.

#include <functional>

namespace merivant {

enum class DesignPointOutcome {
  Completed,     // complete, and its follow-up was called
  NotConverged,  // an iteration ran out of passes or reached a meaningless point
  StepFailed,    // a calculation step of the design failed; ends as NotConverged does
  Cancelled,     // CancelRequested was seen
  Refused,       // dropped by the search's limits or its keep-cheapest rule
};

struct DesignPointHooks {
  // Writes the results section of the sheet (and records the candidate).
  std::function<void()> writeDesignSheet;
  // Reports the performance at the requested output power.
  std::function<void()> reportOutputPoint;
};

}  // namespace merivant
