#pragma once
// The design calculation sheet: input section (sdata.tmp), results section
// (szhu.tmp) and output-point blocks (sfu.tmp), the result summaries printed
// into the window's picture, and the joined sheet.

#include <optional>
#include <string>
#include <string_view>

#include "winding/sheet_files.h"

namespace merivant {

struct DesignSession;
struct EngineHost;

// Last step of the input preparation: writes sdata.tmp from the input
// record and the rated values, and sets InsulationFactor and CoolingFactor.
// False when the file could not be created or a line could not be written.
bool WriteInputSection(DesignSession& session);

// Writes szhu.tmp, empties sfu.tmp and leaves it open, records the design as
// the best candidate and, outside the search, prints the summary.
void WriteDesignSheet(DesignSession& session, EngineHost& host);

// The summary of a complete design point in the picture.
void ShowDesignSummary(DesignSession& session, EngineHost& host);

// The performance at the requested output power: into the picture, and one
// block appended to sfu.tmp (a new file when it is not open).
void ReportOutputPoint(DesignSession& session, EngineHost& host);

// The no-result text the search leaves in szhu.tmp until a candidate is kept.
void WriteNoResultSection(DesignSession& session);

// One sheet file read whole as UTF-8 text (see SheetFiles::Read); a missing
// file is created empty. nullopt when it exists but cannot be read, or its
// last writing failed; failure, when given, then holds the message, e.g.
// "无法读取设计计算单文件 sfu.tmp：这不是一个普通文件。".
std::optional<std::string> ReadSheetFile(SheetFiles& sheet, SheetPart part,
                                         std::string* failure = nullptr);

// The three parts joined after a close-all, with nothing between them.
// nullopt when no design exists (TurnsPerPhase == 0) or a part cannot be
// read (failure then holds the message, as ReadSheetFile gives it).
std::optional<std::string> JoinDesignSheet(DesignSession& session,
                                           std::string* failure = nullptr);

// Said after a sheet that could not be read: the pane keeps its text.
inline constexpr std::string_view kPaneUnchangedNote = "信息区的内容没有改动。";

}  // namespace merivant
