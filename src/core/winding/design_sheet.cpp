/*
 * Writes a design's sheet as three files and shows its summaries in the result picture. The input
 * section goes to one file, the results section to a second, and output-point blocks are appended
 * to a third. Every writer prints through a Printer, so the same line builders serve both a file
 * and the picture. Say builds one statement and skips it when forming a value throws StepFailure,
 * so one bad number never stops the rest of a section. WriteInputSection also stores the
 * insulation and cooling factors in the rated state, and WriteDesignSheet records the best stack
 * length, turns and wire diameter. JoinDesignSheet reads the three parts back, converts them from
 * GB18030 to UTF-8 and joins them in order.
 */
#include "winding/design_sheet.h"

#include <initializer_list>
#include <string_view>

#include "model/checked.h"
#include "model/print_form.h"
#include "model/text_file.h"
#include "winding/design_session.h"
#include "winding/engine_host.h"

namespace merivant {

namespace {

// A target of print statements: a sheet file or the result picture.
class Printer {
 public:
  virtual ~Printer() = default;
  // One statement; false when it was skipped.
  virtual bool Statement(std::string_view items, bool endLine) = 0;
};

// Sends each statement to one sheet part and keeps whether every Print succeeded, so
// WriteInputSection can report a partly written file.
class FilePrinter final : public Printer {
 public:
  FilePrinter(SheetFiles& sheet, SheetPart part) : sheet_(sheet), part_(part) {}
  bool Statement(std::string_view items, bool endLine) override {
    const bool written = sheet_.Print(part_, items, endLine);
    // This is a sticky AND: after one failed Print, allWritten_ stays false for the rest of this
    // printer's life.
    allWritten_ = allWritten_ && written;
    return written;
  }
  bool AllWritten() const { return allWritten_; }

 private:
  SheetFiles& sheet_;
  SheetPart part_;
  bool allWritten_ = true;
};

// The picture prints whole lines, so an open line waits for its end.
class PicturePrinter final : public Printer {
 public:
  explicit PicturePrinter(EngineHost& host) : host_(host) {}
  // Flushes a line whose end never came, so a final statement printed with endLine false still
  // reaches the picture.
  ~PicturePrinter() override {
    if (!pending_.empty()) host_.PrintPicture(pending_);
  }
  // Always returns true, because the picture refuses nothing. Text gathers in pending_ until a
  // statement ends the line.
  bool Statement(std::string_view items, bool endLine) override {
    pending_ += items;
    if (endLine) {
      host_.PrintPicture(pending_);
      pending_.clear();
    }
    return true;
  }

 private:
  EngineHost& host_;
  std::string pending_;
};

// The views join in the order given. Temporaries passed inline, such as S(x), live until the end
// of the full expression, so their views stay valid.
std::string Cat(std::initializer_list<std::string_view> items) {
  std::string text;
  for (std::string_view item : items) text += item;
  return text;
}

// Statements are independent: one whose value cannot be formed (an overflow
// in a truncation, an unreadable number) is skipped and the next one runs.
template <class Build>
bool Say(Printer& out, Build&& build, bool endLine = true) {
  std::string items;
  try {
    items = build();
  } catch (const StepFailure&) {
    return false;
  }
  return out.Statement(items, endLine);
}

// Cannot throw, since the text is already formed. It returns the printer's result, which the
// callers here ignore.
bool Line(Printer& out, std::string_view text) {
  return out.Statement(text, true);
}

bool EmptyLine(Printer& out) { return out.Statement({}, true); }

// Value forms of the sheet.
std::string S(float x) { return PrintSingle(x); }
std::string I(long long x) { return PrintInteger(x); }
std::string FT1(double x) { return PrintSingle(T1(x)); }
std::string FT2(double x) { return PrintSingle(T2(x)); }
std::string FT3(double x) { return PrintSingle(T3(x)); }
std::string FD3(double x) { return PrintDouble(D3(x)); }
std::string FG(double x) { return PrintSingle(G(x)); }
std::string FP(double x) { return PrintSingle(P(x)); }
std::string FR(double x) { return PrintSingle(R(x)); }

constexpr std::string_view kStars28 = "****************************";

// Puts 28 stars on each side of the title.
std::string Heading(std::string_view title) { return Cat({kStars28, title, kStars28}); }

// ---- input section -------------------------------------------------------

std::string_view InsulationText(const std::optional<InsulationClass>& value) {
  // An unchosen class gives empty text, so the type line then shows only the motor type.
  if (!value) return {};
  switch (*value) {
    case InsulationClass::ClassE: return "    E级绝缘";
    case InsulationClass::ClassB: return "    B级绝缘";
    case InsulationClass::ClassF: return "    F级绝缘";
    case InsulationClass::ClassH: return "    H级绝缘";
  }
  return {};
}

std::string_view CoolingText(CoolingMode value) {
  switch (value) {
    case CoolingMode::Submersible: return "    潜水电机";
    case CoolingMode::SelfCooled: return "    自冷电机";
    case CoolingMode::FanCooled: return "    风冷电机";
    case CoolingMode::HighTemperature: return "    高温工作";
  }
  return {};
}

// Its result goes into rated.InsulationFactor, which LoadDesignDefaults multiplies by the cooling
// factor. For example, class F and fan-cooled give 1.15 × 1.67 = 1.9205, so TxtAJ = floor(1536.4)
// = 1536 and TxtAmmn = floor(96.0) / 10 = 9.6.
float InsulationFactorOf(InsulationClass value) {
  switch (value) {
    case InsulationClass::ClassE: return 1.0f;
    case InsulationClass::ClassB: return 1.05f;
    case InsulationClass::ClassF: return 1.15f;
    case InsulationClass::ClassH: return 1.2f;
  }
  return 1.0f;
}

float CoolingFactorOf(CoolingMode value) {
  switch (value) {
    case CoolingMode::Submersible: return 2.0f;
    case CoolingMode::SelfCooled: return 1.34f;
    case CoolingMode::FanCooled: return 1.67f;
    case CoolingMode::HighTemperature: return 1.0f;
  }
  return 1.0f;
}

// Prints a title, the hs line, a third line that depends on the shape, and a blank line. Without a
// chosen stator shape it prints nothing at all, not even the blank.
void WriteStatorSlot(Printer& out, const DesignInput& in) {
  if (!in.statorShape) return;
  auto t = [&](std::string_view box) -> const std::string& { return in.Text(box); };
  std::string_view title;
  std::string third;
  switch (*in.statorShape) {
    case StatorSlotShape::Pear:
      title = "定子梨形槽";
      third = Cat({"    b01 =", t("Txtb01"), "  bs1 =", t("Txtbs1"), "  rs =", t("Txtrs")});
      break;
    case StatorSlotShape::FlatBottom:
      title = "定子平底槽";
      third = Cat({"    b01 =", t("Txtb01"), "  bs1 =", t("Txtbs1"), "  bs2 =", t("Txtbs2")});
      break;
    case StatorSlotShape::OpenSlot:
    case StatorSlotShape::ObliqueOpening:
      // Open and oblique-opening slots share their third line and differ only in the title.
      title = *in.statorShape == StatorSlotShape::OpenSlot ? "定子平口槽" : "定子斜口槽";
      third = Cat({"    b01 =", t("Txtb01"), "  bs =", t("Txtbs")});
      break;
  }
  Line(out, title);
  Line(out, Cat({"    hs0 =", t("Txths0"), "  hs1 =", t("Txths1"), "  hs2 =", t("Txths2")}));
  Line(out, third);
  EmptyLine(out);
}

// Pear shapes add r1 and an hr2 line. Unlike the stator block, this block ends without a blank
// line.
void WriteDoubleCageSlot(Printer& out, const DesignInput& in) {
  if (!in.doubleCageShape) return;
  auto t = [&](std::string_view box) -> const std::string& { return in.Text(box); };
  const bool pear = *in.doubleCageShape == DoubleCageShape::PearSingleDouble ||
                    *in.doubleCageShape == DoubleCageShape::PearDouble;
  switch (*in.doubleCageShape) {
    case DoubleCageShape::PearSingleDouble: Line(out, "转子单双层梨形槽"); break;
    case DoubleCageShape::PearDouble: Line(out, "转子双层梨形槽"); break;
    case DoubleCageShape::RoundSingleDouble: Line(out, "转子单双层圆形槽"); break;
    case DoubleCageShape::RoundDouble: Line(out, "转子双层圆形槽"); break;
  }
  Line(out, Cat({"    b02 =", t("Txtb02s"), "  h0 =", t("Txth0s"), "  h1 =", t("Txth1s")}));
  if (pear) {
    Line(out, Cat({"    r0 =", t("Txtr0s"), "  r1 =", t("Txtr1s"), "  r2 =", t("Txtr2s")}));
    Line(out, Cat({"  hr2 =", t("Txthr2s")}));
  } else {
    Line(out, Cat({"    r0 =", t("Txtr0s"), "  r2 =", t("Txtr2s")}));
  }
}

// The hr and foot lines are built once because several shapes print them. T and half-T shapes
// print the hr line before the b02 line, while pear, oblique and flat-bottom shapes print it
// after.
void WriteSingleCageSlot(Printer& out, const DesignInput& in) {
  if (!in.rotorShape) return;
  auto t = [&](std::string_view box) -> const std::string& { return in.Text(box); };
  const std::string hrLine =
      Cat({"    hr0 =", t("Txthr0"), "  hr1 =", t("Txthr1"), "  hr2 =", t("Txthr2")});
  const std::string footLine =
      Cat({"    br3 =", t("Txtbr3"), "  hr3 =", t("Txthr3"), "  br4 =", t("Txtbr4")});
  switch (*in.rotorShape) {
    case RotorSlotShape::Pear:
      Line(out, "转子梨形槽");
      Line(out, Cat({"    b02 =", t("Txtb02"), "  r1 =", t("Txtr1"), "  r2 =", t("Txtr2")}));
      Line(out, hrLine);
      break;
    case RotorSlotShape::ObliqueOpening:
      Line(out, "转子斜口槽");
      Line(out, Cat({"    b02 =", t("Txtb02"), "  br1 =", t("Txtbr1"), "  r2 =", t("Txtr2")}));
      Line(out, hrLine);
      break;
    case RotorSlotShape::FlatBottom:
      Line(out, "转子平底槽");
      Line(out, Cat({"    b02 =", t("Txtb02"), "  br1 =", t("Txtbr1"), "  br2 =", t("Txtbr2")}));
      Line(out, hrLine);
      break;
    case RotorSlotShape::TShape:
    case RotorSlotShape::HalfT:
      Line(out, *in.rotorShape == RotorSlotShape::TShape ? "转子凸形槽" : "转子半凸形槽");
      Line(out, hrLine);
      Line(out, Cat({"    b02 = ", t("Txtb02"), "  br1 =", t("Txtbr1"), "  br2 =", t("Txtbr2")}));
      Line(out, footLine);
      break;
    case RotorSlotShape::Knife:
      Line(out, "转子刀形槽");
      Line(out, Cat({"    hr0 =", t("Txthr0"), "  hr2 =", t("Txthr2"), "  b02 = ", t("Txtb02")}));
      Line(out, footLine);
      break;
    case RotorSlotShape::Round:
      Line(out, "转子圆形槽");
      Line(out, Cat({"    b02 =", t("Txtb02"), "  hr0 =", t("Txthr0"), "  r2 =", t("Txtr2")}));
      break;
  }
}

// ---- results section and summaries ----------------------------------------

// The rotor kind of the last preparation, which the engine computed with.
enum class RotorTeeth { OneSection, TwoSections, ThreeSections };

// Works from the prepared cage fields, not the current input, so the sheet matches what the engine
// computed even after the input was edited. A double cage gives three sections; T, knife and
// half-T shapes give two.
RotorTeeth RotorTeethOf(const RotorCage& cage) {
  if (cage.PreparedDoubleCage) return RotorTeeth::ThreeSections;
  switch (cage.PreparedRotorShape) {
    case RotorSlotShape::TShape:
    case RotorSlotShape::Knife:
    case RotorSlotShape::HalfT: return RotorTeeth::TwoSections;
    default: return RotorTeeth::OneSection;
  }
}

std::string_view WireText(const DesignSettings& settings) {
  return settings.wireKind == WireKind::WaterResistant ? "耐水线" : "漆包线";
}

// Lines 1 and 2 of the summary; lines 21 to 23 of the results section share
// their items.
void WindingLines(Printer& out, const DesignSession& s, bool withStackLength) {
  const auto& w = s.state.winding;
  const auto& set = s.settings;
  if (withStackLength) {
    Line(out, Cat({"绕组", WireText(set)}));
    Say(out, [&] {
      return Cat({"    定转子叠长", S(w.StackLength), "cm", "  导线直径", S(w.WireDiameter), "mm",
                  "  并绕根数", PrintDouble(set.Value("TxtBing")), "根", "  并联支路",
                  I(w.ParallelPaths), "路"});
    });
  } else {
    Say(out, [&] {
      return Cat({"绕组", WireText(set), "    导线直径", S(w.WireDiameter), "mm", "  并绕根数",
                  PrintDouble(set.Value("TxtBing")), "根", "  并联支路", I(w.ParallelPaths),
                  "路"});
    });
  }
  Say(out, [&] {
    return Cat({"    每槽匝数", I(w.TurnsPerSlot), "匝", "  每相冷态电阻",
                FR(s.state.params.StatorResistance), "欧", "  槽满率", FT1(w.SlotFill), "%"});
  });
}

// With innerOnOwnLine, the three-section tooth densities take two lines; otherwise all three share
// one line.
void FluxDensityLines(Printer& out, const DesignSession& s, bool innerOnOwnLine) {
  const auto& m = s.state.magnetic;
  Say(out, [&] {
    return Cat({"    定子齿部磁密", FG(m.StatorToothFluxDensity), "Gs", "  定子轭部磁密",
                FG(m.StatorYokeFluxDensity), "Gs"});
  });
  switch (RotorTeethOf(s.state.cage)) {
    case RotorTeeth::ThreeSections:
      if (innerOnOwnLine) {
        Say(out, [&] {
          return Cat({"    转子齿部外段磁密", FG(m.RotorToothOuterFluxDensity), "Gs",
                      "    转子齿部中段磁密", FG(m.RotorToothMiddleFluxDensity), "Gs"});
        });
        Say(out, [&] {
          return Cat({"    转子齿部内段磁密", FG(m.RotorToothInnerFluxDensity), "Gs"});
        });
      } else {
        Say(out, [&] {
          return Cat({"    转子齿部外段磁密", FG(m.RotorToothOuterFluxDensity), "Gs",
                      "    转子齿部中段磁密", FG(m.RotorToothMiddleFluxDensity), "Gs",
                      "    转子齿部内段磁密", FG(m.RotorToothInnerFluxDensity), "Gs"});
        });
      }
      break;
    case RotorTeeth::TwoSections:
      Say(out, [&] {
        return Cat({"    转子齿部外段磁密", FG(m.RotorToothMiddleFluxDensity), "Gs",
                    "    转子齿部内段磁密", FG(m.RotorToothInnerFluxDensity), "Gs"});
      });
      break;
    case RotorTeeth::OneSection:
      // The line stays open: the rotor yoke continues it.
      Say(out, [&] { return Cat({"    转子齿部磁密", FG(m.RotorToothFluxDensity), "Gs"}); },
          false);
      break;
  }
  Say(out, [&] {
    return Cat({"    转子轭部磁密", FG(m.RotorYokeFluxDensity), "Gs", "  气隙磁密",
                FG(m.AirGapFluxDensity), "Gs"});
  });
}

// Mechanical and stray losses come from the rated record, not from the computed losses.
void LossLines(Printer& out, const DesignSession& s) {
  const auto& l = s.state.losses;
  const auto& r = s.state.rated;
  Say(out, [&] {
    return Cat({"    铁损耗", FT3(l.IronLoss), "W", "  定子铜损耗", FT3(l.StatorCopperLoss), "W",
                "  转子铜损耗", FT3(l.RotorCopperLoss), "W"});
  });
  Say(out, [&] {
    return Cat({"    机械损耗", FT3(r.MechanicalLoss), "W", "  杂散损耗", FT3(r.StrayLoss), "W"});
  });
}

void ThermalLine(Printer& out, const DesignSession& s) {
  const auto& p = s.state.perf;
  Say(out, [&] {
    return Cat({"    热负荷", FD3(p.ThermalLoad), "  绕组", FT3(p.StatorCurrentDensity), "A/mm^2",
                "  导条", FT3(p.BarCurrentDensity), "A/mm^2", "  端环",
                FT3(p.RingCurrentDensity), "A/mm^2"});
  });
}

// The performance block of a chosen output power; the window and the file
// differ only in the blanks before "相电流".
void OutputPointBlock(Printer& out, const DesignSession& s, std::string_view currentLabel) {
  const auto& p = s.state.perf;
  Line(out, "指定功率点运行性能");
  Say(out, [&] {
    return Cat({"    输出功率", I(s.state.op.RequestedOutput), "W", currentLabel,
                FT3(p.PhaseCurrent), "A", "  效率", FP(p.Efficiency), "%"});
  });
  Say(out, [&] {
    return Cat({"    功率因数", FT3(p.PowerFactor), "  转速", FT3(p.Speed), "r/min", "  输入功率",
                FT3(p.InputPower), "W"});
  });
  ThermalLine(out, s);
}

// Reads the box's value and prints it as a double. It is used only inside Say, so a value that
// cannot be read skips the statement.
std::string Num(const DesignSettings& settings, std::string_view box) {
  return PrintDouble(settings.Value(box));
}

}  // namespace

// Closes every part and creates the input part afresh. Returns false when creation fails or any
// statement was not written.
bool WriteInputSection(DesignSession& session) {
  SheetFiles& sheet = session.sheet;
  const DesignInput& in = session.input;
  RatedValues& rated = session.state.rated;
  auto t = [&](std::string_view box) -> const std::string& { return in.Text(box); };

  sheet.CloseAll();
  if (!sheet.Create(SheetPart::Input)) return false;
  FilePrinter out(sheet, SheetPart::Input);
  // Results are ignored here; out.AllWritten collects them for the return value.
  auto line = [&](std::string_view text, bool endLine = true) { out.Statement(text, endLine); };

  line("");
  // Uses the sheet's fixed title date when one is set, and today's date otherwise.
  line(Cat({std::string(11, ' '), "Merivant", "CAD系统", "    ",
            sheet.titleDate ? *sheet.titleDate : TodayForSheet()}));
  line("");
  line(Heading("输入的条件与数据"));
  line("");

  // The factor is stored before anything is printed, so it is set even if printing fails. With no
  // class chosen, the previous factor stays.
  if (in.insulation) rated.InsulationFactor = InsulationFactorOf(*in.insulation);
  line(Cat({"电机型号", rated.MotorType, InsulationText(in.insulation)}), false);
  if (in.cooling) {
    rated.CoolingFactor = CoolingFactorOf(*in.cooling);
    line(CoolingText(*in.cooling));
  }
  line("");  // without a cooling text this ends the type line

  if (in.ducts) {
    const std::string ductLine =
        Cat({"    定子通风道数", t("TxtNvDing"), "  定子通风道宽度", t("TxtBvDing"),
             "  转子通风道数", t("TxtNvZhuan"), "  转子通风道宽度", t("TxtBvZhuan")});
    switch (*in.ducts) {
      case DuctLayout::NoDucts: line("定转子无径向通风道"); break;
      case DuctLayout::Aligned:
        line("定转子有径向通风道，但不交错。");
        line(ductLine);
        break;
      case DuctLayout::Staggered:
        line("定转子有径向通风道，且交错。");
        line(ductLine);
        break;
    }
  }
  line("");

  line("数据输入");
  line(Cat({"    电压", t("TxtU"), "V", "  频率", t("Txtf"), "Hz", "  极数", t("Txtp"), "极"}));
  line(Cat({"    输出功率", t("TxtP2n"), "W", "  效率", t("TxtEffn"), "%", "  功率因数",
            t("TxtCosn")}));
  line("");
  line(Cat({"    定子直径", t("TxtD1"), "cm", "  定子内径", t("TxtDi1"), "cm", "  气隙尺寸",
            S(session.state.main.g), "cm", "  转子内径", t("TxtDi2"), "cm"}));
  line(Cat({"    定子槽数", t("TxtS1"), "  转子槽数", t("TxtS2")}));
  line(Cat({"    冲片材料", in.grade, "  机械损耗", t("TxtPfw"), "W", "  杂散损耗", t("TxtZahao"),
            "W"}));
  line("");

  // Any construction other than cast aluminium is printed as a copper-bar rotor.
  line(in.rotorConstruction == RotorConstruction::CastAluminium ? "铸铝转子" : "铜条转子");
  line(Cat({"    端环内径", t("TxtDri"), "cm", "  端环外径", t("TxtDre"), "cm", "  端环厚度",
            t("Txtlr"), "cm", "  上部宽度", t("Txthr"), "cm"}));
  line(Cat({"    斜槽厚度", t("TxtSK"), "cm", "  转子导体电阻率", t("TxtAl"), "X10^-6欧.厘米"}));
  line("");

  WriteStatorSlot(out, in);
  if (in.doubleCage) {
    WriteDoubleCageSlot(out, in);
  } else {
    WriteSingleCageSlot(out, in);
  }
  return out.AllWritten();
}

// Creates the results part and an empty output-points part, so that ReportOutputPoint can append
// to an open file. Creation results are not checked; a failed Create shows up only as skipped
// prints.
void WriteDesignSheet(DesignSession& session, EngineHost& host) {
  SheetFiles& sheet = session.sheet;
  const DesignSettings& set = session.settings;
  DesignState& st = session.state;

  sheet.CloseAll();
  sheet.Create(SheetPart::Results);
  sheet.Create(SheetPart::OutputPoints);
  FilePrinter out(sheet, SheetPart::Results);

  EmptyLine(out);
  Line(out, "性能指标要求");
  Say(out, [&] {
    return Cat({"    最大转矩大于", Num(set, "TxtTmax"), "倍", "  转速大于", Num(set, "TxtNn"),
                "r/min", "  电流密度小于", Num(set, "TxtAmmn"), "A/mm^2"});
  });
  Say(out, [&] {
    return Cat({"    热负荷小于", Num(set, "TxtAJ"), "  起动相电流小于", Num(set, "TxtIst"), "A",
                "  起动转矩大于", Num(set, "TxtTst"), "倍"});
  });
  EmptyLine(out);

  Line(out, "绕组型式");
  {
    // With no winding type chosen, the line begins with the connection text.
    std::string_view type;
    if (set.windingType) {
      switch (*set.windingType) {
        case WindingType::SingleLayerChain: type = "    单层链式绕组"; break;
        case WindingType::SingleLayerCrossed: type = "    单层交叉绕组"; break;
        case WindingType::SingleLayerConcentric: type = "    单层同心绕组"; break;
        case WindingType::DoubleLayerLap: type = "    双层叠绕组"; break;
      }
    }
    Line(out, Cat({type,
                   set.connection == WindingConnection::Star ? "  星形(Y)连接" : "  三角形连接",
                   set.phaseBelt == PhaseBelt::SixtyDegreeBelt ? "  60度相带" : "  其他相带"}));
  }
  EmptyLine(out);

  Line(out, "材料价格");
  Say(out, [&] {
    // The price box and unit follow the chosen basis. An unchosen basis compares unequal to
    // ByWeight, so it prints the per-piece or per-metre box.
    const bool pianByWeight = set.laminationPrice == LaminationPriceBasis::ByWeight;
    const bool tongByWeight = set.conductorPrice == ConductorPriceBasis::ByWeight;
    return Cat({"    转子导体", Num(set, "TxtJAZhuan"), "元/公斤", "  冲片",
                pianByWeight ? Num(set, "TxtJAPianZ") : Num(set, "TxtJAPianP"),
                pianByWeight ? "元/公斤" : "元/片", "  绕组导体",
                tongByWeight ? Num(set, "TxtJATongZ") : Num(set, "TxtJATongL"),
                tongByWeight ? "元/公斤" : "元/米"});
  });
  EmptyLine(out);

  Line(out, "参数");
  Say(out, [&] {
    return Cat({"    铁心叠压系数", Num(set, "TxtKfe"), "  定转子叠厚范围(厘米)  从",
                Num(set, "TxtL1"), "  到", Num(set, "TxtL2")});
  });
  Say(out, [&] {
    return Cat({"    允许槽满率", Num(set, "TxtManlv"), "%", "  绕组导体电阻率",
                Num(set, "TxtTong"), "X10^(-6)欧厘米"});
  });
  // Mirrors RunTabOneEntry's enabling rule. A 60-degree belt prints the pitch only for a
  // double-layer lap winding, and any other belt prints both pitch and distribution factor.
  if (set.phaseBelt == PhaseBelt::SixtyDegreeBelt) {
    if (set.windingType == WindingType::DoubleLayerLap) {
      Line(out, Cat({"    绕组节距  ", set.Text("TxtKp1"), "  槽"}));
    }
  } else {
    Line(out, Cat({"    绕组节距  ", set.Text("TxtKp1"), "  槽", "    绕组分布系数  ",
                   set.Text("TxtKd1")}));
  }
  EmptyLine(out);
  Line(out, Heading("设计结果"));

  // Every written design, including one written during the search, becomes the best record.
  st.best.BestStackLength = st.winding.StackLength;
  st.best.BestTurnsPerSlot = st.winding.TurnsPerSlot;
  st.best.BestWireDiameter = st.winding.WireDiameter;

  EmptyLine(out);
  WindingLines(out, session, true);
  EmptyLine(out);

  const auto& c = st.costs;
  Say(out, [&] { return Cat({"材料费", "(定转子叠长", S(st.winding.StackLength), "cm)"}); });
  Say(out, [&] {
    return Cat({"    定子片净重", FT2(c.StatorCoreWeight), "Kg", "  转子片净重",
                FT2(c.RotorCoreWeight), "Kg", "  冲片消耗量", FT2(c.BlankWeight), "Kg",
                "  冲片材料费", FT2(c.LaminationCost), "元"});
  });
  Say(out, [&] {
    return Cat({"    绕组净重", FT2(c.WindingWeight), "Kg", "  绕组线长", FT2(c.WireLength), "米",
                "  绕组材料费", FT2(c.WindingConductorCost), "元"});
  });
  Say(out, [&] {
    return Cat({"    转子导体净重", FT2(c.RotorConductorWeight), "Kg", "  转子导体材料费",
                FT2(c.RotorConductorCost), "元", "  总材料费", FT2(c.MaterialCost), "元"});
  });
  EmptyLine(out);

  Line(out, Heading("性能与参数"));
  EmptyLine(out);
  Line(out, "磁路分布及饱和程度");
  FluxDensityLines(out, session, false);
  // The saturation line is followed directly by the losses.
  Say(out, [&] { return Cat({"    饱和系数", FT3(st.magnetic.CalculatedSaturationFactor)}); },
      false);
  EmptyLine(out);
  Line(out, "损耗");
  LossLines(out, session);
  EmptyLine(out);

  const auto& p = st.perf;
  Line(out, "过载能力及起动性能");
  Say(out, [&] {
    return Cat({"    最大转矩", FT3(p.MaxTorqueRatio), "倍", "  起动相电流",
                FT3(p.StartingCurrent), "A", "  起动转矩", FT3(p.StartingTorqueRatio), "倍"});
  });
  EmptyLine(out);
  Line(out, "额定点运行性能");
  Say(out, [&] {
    return Cat({"    输出功率", FD3(st.op.OutputPower), "W", "  相电流", FT3(p.PhaseCurrent), "A",
                "  效率", FP(p.Efficiency), "%"});
  });
  Say(out, [&] {
    return Cat({"    功率因数", FT3(p.PowerFactor), "  额定转速", FT3(p.Speed), "r/min",
                "  输入功率", FT3(p.InputPower), "W"});
  });
  ThermalLine(out, session);

  // The search writes only the file, leaving the picture untouched.
  if (st.modes.OptimisingMode) return;
  ShowDesignSummary(session, host);
}

// Clears the picture first. The printer's destructor flushes any unended line when the function
// returns.
void ShowDesignSummary(DesignSession& session, EngineHost& host) {
  const DesignState& st = session.state;
  host.ClearPicture();
  PicturePrinter out(host);
  WindingLines(out, session, false);
  Line(out, "磁路");
  FluxDensityLines(out, session, true);
  Say(out, [&] {
    return Cat({"    饱和系数", FT3(st.magnetic.CalculatedSaturationFactor), "    压降系数",
                FT3(st.currents.VoltageDropFactor)});
  });
  Line(out, "损耗");
  LossLines(out, session);
  const auto& p = st.perf;
  Line(out, "性能");
  Say(out, [&] {
    return Cat({"    输出功率", FD3(st.op.OutputPower), "W", "    相电流", FT3(p.PhaseCurrent),
                "A", "  效率", FP(p.Efficiency), "%", "  功率因数", FT3(p.PowerFactor)});
  });
  Say(out, [&] {
    return Cat({"    最大转矩", FT3(p.MaxTorqueRatio), "倍", "  额定转速", FT3(p.Speed), "r/min",
                "  输入功率", FT3(p.InputPower), "W"});
  });
  Say(out, [&] {
    return Cat({"    起动相电流", FT3(p.StartingCurrent), "A", "  起动转矩",
                FT3(p.StartingTorqueRatio), "倍"});
  });
  Line(out, "热负荷与电流密度");
  ThermalLine(out, session);
}

void ReportOutputPoint(DesignSession& session, EngineHost& host) {
  {
    host.ClearPicture();
    PicturePrinter picture(host);
    WindingLines(picture, session, false);
    EmptyLine(picture);
    OutputPointBlock(picture, session, "  相电流");
  }

  SheetFiles& sheet = session.sheet;
  FilePrinter out(sheet, SheetPart::OutputPoints);
  // An open file gets a blank line to separate the blocks. Otherwise every part is closed, the
  // input and results parts included, and a new output-points file is created.
  if (sheet.IsOpen(SheetPart::OutputPoints)) {
    EmptyLine(out);
  } else {
    // The first block after a close-all starts a new file, without the
    // empty line.
    sheet.CloseAll();
    sheet.Create(SheetPart::OutputPoints);
  }
  OutputPointBlock(out, session, "    相电流");
}

// Replaces the results part with a heading and the no-result message. The message is left without
// a line end.
void WriteNoResultSection(DesignSession& session) {
  SheetFiles& sheet = session.sheet;
  sheet.CloseAll();
  sheet.Create(SheetPart::Results);
  FilePrinter out(sheet, SheetPart::Results);
  EmptyLine(out);
  Line(out, Heading("设计结果"));
  EmptyLine(out);
  out.Statement("真遗憾，优化设计没有结果。条件可能太高了！", false);
}

// A read that succeeds but does not convert from GB18030 becomes a failed read carrying
// kNotTextReason. The failure text is written only when a pointer is given.
std::optional<std::string> ReadSheetFile(SheetFiles& sheet, SheetPart part, std::string* failure) {
  std::string bytes;
  std::string text;
  TextFileResult read = sheet.Read(part, bytes);
  if (read.ok && !Gb18030ToUtf8(bytes, text))
    read = {false, SheetReadFailure(part, kNotTextReason)};
  if (!read.ok) {
    if (failure) *failure = read.error;
    return std::nullopt;
  }
  return text;
}

// A design with zero turns per phase yields nothing and leaves failure untouched. Every part is
// closed before reading. Parts are read in the order input, results, output points, and the first
// part that fails ends the join.
std::optional<std::string> JoinDesignSheet(DesignSession& session, std::string* failure) {
  if (session.state.winding.TurnsPerPhase == 0) return std::nullopt;
  SheetFiles& sheet = session.sheet;
  sheet.CloseAll();
  std::string joined;
  for (SheetPart part : {SheetPart::Input, SheetPart::Results, SheetPart::OutputPoints}) {
    auto text = ReadSheetFile(sheet, part, failure);
    if (!text) return std::nullopt;
    joined += *text;
  }
  return joined;
}

}  // namespace merivant
