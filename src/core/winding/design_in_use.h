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

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merivant {

struct DesignSession;
struct DesignState;
class DesignInput;

inline constexpr std::string_view kNoDesignInUseMessage =
    "当前的输入没有设计结果，请先设计、校算或优化。";
// 设计, 校算, 开始计算, 性能 and 曲线 on an input that 下一步 did not prepare
// as it now stands (changed, refused, or the window unloaded since).
inline constexpr std::string_view kInputChangedMessage =
    "输入数据已改变，请先在数据输入窗口按“下一步”。";
// The sheet, the save, 性能 and 曲线 after a design that a change of the
// fields ended: the designer learns why it is gone.
inline constexpr std::string_view kInputChangedSinceDesignMessage =
    "输入数据已改变，当前的输入没有设计结果，请先设计、校算或优化。";
inline constexpr std::string_view kSettingsChangedSinceDesignMessage =
    "设计数据已改变，当前的输入没有设计结果，请先设计、校算或优化。";

// What ended the last design in use.
enum class DesignEnd {
  Command,          // a command that computes began, failed or was cancelled
  InputChanged,     // a field of the input window changed since the design
  SettingsChanged,  // a field of the design-data window changed since it
};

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
// completes. Where the design in use ends, and only there, the picture that
// shows it is cleared (DesignSession::designPicture).
void EndDesignInUse(DesignSession& session);
// Whatever acts on the fields calls this first (the input preparation, the
// tab-1 entry, the search start and the commands on the design): a change of
// the fields ends the design for good, also when it is undone later, so the
// state never describes fields other than the ones kept.
void EndDesignInUseIfFieldsChanged(DesignSession& session);
// Whether the completed design still belongs to the fields; asks only.
[[nodiscard]] bool DesignInUse(const DesignSession& session);

// What the commands on the design in use say without one: the input not as
// 下一步 prepared it, the fields changed since the design, or no design;
// nullopt while a design is in use. Ends a design whose fields changed.
std::optional<std::string_view> NoDesignInUseMessage(DesignSession& session);

// Held by a command that may stop before it computes (a cancelled or
// refused prompt, a refused box): while it is not told that the command
// computes, its end puts the calculation state and the design in use back as
// they were at its start, so that a stop loses no design and leaves no value
// of a half-read winding behind. Nothing of the sheet files or the picture
// is touched before a command computes.
class StopKeepsDesign {
 public:
  explicit StopKeepsDesign(DesignSession& session);
  ~StopKeepsDesign();
  StopKeepsDesign(const StopKeepsDesign&) = delete;
  StopKeepsDesign& operator=(const StopKeepsDesign&) = delete;

  // The command computes from here on: the previous design ends, and what
  // the command leaves stays.
  void Computing();
  // The command went on to compute under another holder: keep what it left.
  void Keep() { armed_ = false; }

 private:
  DesignSession& session_;
  std::unique_ptr<DesignState> state_;
  std::optional<DesignFields> designInUse_;
  DesignEnd designEnd_;
  bool armed_ = true;
};

}  // namespace merivant
