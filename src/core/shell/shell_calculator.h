#pragma once
// Finding a desktop calculator to start from the tools menu.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merivant {

// The common Linux desktop calculators, in the order they are tried.
const std::vector<std::string>& CalculatorCandidates();

// The absolute path of the first candidate found as an executable file in
// the folders of pathList (a PATH value). Empty and relative folders are
// skipped, so the current folder is never searched.
std::optional<std::string> FindCalculator(std::string_view pathList,
                                          const std::vector<std::string>& candidates);

}  // namespace merivant
