#pragma once
// The design in use: the last design, check or search that completed, for as
// long as every stored field of the two design windows is as it was then.
// The sheet, the database save, the performance point and the curves act on
// it only; without it they change nothing and say so. A record whose sheet
// describes another motor than its boxes would be corrupted data.
//
// A design is computed only from what an accepted 下一步 prepared: the
// preparation keeps the input it read, and the commands that compute run
// only while the input window still holds it.

#include <string>
#include <string_view>
#include <vector>

namespace merivant {

struct DesignSession;
class DesignInput;

inline constexpr std::string_view kNoDesignInUseMessage =
    "当前的输入没有设计结果，请先设计、校算或优化。";
// 设计, 校算, 开始计算, 性能 and 曲线 on an input that 下一步 did not prepare
// as it now stands (changed, refused, or the window unloaded since).
inline constexpr std::string_view kInputChangedMessage =
    "输入数据已改变，请先在数据输入窗口按“下一步”。";

// The fields a stored design record holds: every text, choice and tick of
// the design input and every setting but the hidden iteration seeds.
struct DesignFields {
  std::vector<std::string> values;
  bool operator==(const DesignFields&) const = default;
};

// The input's part of them: every box, the grade, the options, the tick.
DesignFields StoredInputFields(const DesignInput& input);
DesignFields StoredDesignFields(const DesignSession& session);

// An accepted 下一步 keeps the input it prepared; a refused or failed one,
// and an input window unloaded, leave none.
void KeepPreparedInput(DesignSession& session);
void ForgetPreparedInput(DesignSession& session);
// Whether the input window holds what the last accepted 下一步 prepared:
// only then may a command compute on the calculation state.
[[nodiscard]] bool InputAsPrepared(const DesignSession& session);

// A design, check or search completed: the input fields it was prepared from
// and the settings as they stand now. Without a prepared input it keeps
// nothing.
void KeepDesignInUse(DesignSession& session);
// A run that changes the calculation state began: no design until it
// completes.
void EndDesignInUse(DesignSession& session);
// Whatever acts on the fields calls this first (the input preparation, the
// tab-1 entry, the search start and the commands on the design): a change of
// the fields ends the design for good, also when it is undone later, so the
// state never describes fields other than the ones kept.
void EndDesignInUseIfFieldsChanged(DesignSession& session);
// Whether the completed design still belongs to the fields; asks only.
[[nodiscard]] bool DesignInUse(const DesignSession& session);

}  // namespace merivant
