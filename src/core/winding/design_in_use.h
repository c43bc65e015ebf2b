#pragma once
// The design in use: the last design, check or search that completed, for as
// long as every stored field of the two design windows is as it was then.
// The sheet, the database save, the performance point and the curves act on
// it only; without it they change nothing and say so. A record whose sheet
// describes another motor than its boxes would be corrupted data.

#include <string>
#include <string_view>
#include <vector>

namespace merivant {

struct DesignSession;

inline constexpr std::string_view kNoDesignInUseMessage =
    "当前的输入没有设计结果，请先设计、校算或优化。";

// The fields a stored design record holds: every text, choice and tick of
// the design input and every setting but the hidden iteration seeds.
struct DesignFields {
  std::vector<std::string> values;
  bool operator==(const DesignFields&) const = default;
};

DesignFields StoredDesignFields(const DesignSession& session);

// A design, check or search completed: its fields as they stand now.
void KeepDesignInUse(DesignSession& session);
// A run that changes the calculation state began: no design until it
// completes.
void EndDesignInUse(DesignSession& session);
// Whether the completed design still belongs to the fields. A change of the
// fields ends it for good, also when it is undone later: whatever acts on the
// fields asks here first (the input preparation, the tab-1 entry, the search
// start), so the state never describes fields other than the ones kept.
bool DesignInUse(DesignSession& session);

}  // namespace merivant
