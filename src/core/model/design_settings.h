#pragma once
// The design settings held by the design-data window's controls: named text
// fields read by their leading number, the option groups, which boxes are
// enabled and which tab is current. The window mirrors this model.

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "model/enums.h"

namespace merivant {

// Frames of the design-data window that the boxes belong to.
enum class SettingsGroup {
  PerformanceTargets,  // "性能指标要求"
  WindingForm,         // "绕组型式"
  CoreData,            // "铁心参数"
  MaterialPrices,      // "材料价格"
  WindingParameters,   // "绕组参数"
  ManualDesignValues,  // "设定数据", tab 1
  IterationSeeds,      // hidden boxes on tab 1
};

struct SettingsBox {
  std::string_view control;
  SettingsGroup group;
  std::string_view designTimeText;  // what the box holds before any rule runs
  bool integerBox;                  // takes only digits
};

// Every box of the window, in the window's focus order (seeds last).
inline constexpr std::array<SettingsBox, 25> kSettingsBoxes{{
    {"TxtTmax", SettingsGroup::PerformanceTargets, "2.4", false},
    {"TxtNn", SettingsGroup::PerformanceTargets, "", false},
    {"TxtAmmn", SettingsGroup::PerformanceTargets, "", false},
    {"TxtAJ", SettingsGroup::PerformanceTargets, "", false},
    {"TxtIst", SettingsGroup::PerformanceTargets, "", false},
    {"TxtTst", SettingsGroup::PerformanceTargets, "2.2", false},
    {"TxtKfe", SettingsGroup::CoreData, "0.95", false},
    {"TxtL1", SettingsGroup::CoreData, "", false},
    {"TxtL2", SettingsGroup::CoreData, "", false},
    {"TxtJAZhuan", SettingsGroup::MaterialPrices, "14", false},
    {"TxtJAPianZ", SettingsGroup::MaterialPrices, "3.8", false},
    {"TxtJAPianP", SettingsGroup::MaterialPrices, "", false},
    {"TxtJATongZ", SettingsGroup::MaterialPrices, "20", false},
    {"TxtJATongL", SettingsGroup::MaterialPrices, "", false},
    {"TxtZhiLu", SettingsGroup::WindingParameters, "1", true},
    {"TxtBing", SettingsGroup::WindingParameters, "1", true},
    {"TxtManlv", SettingsGroup::WindingParameters, "82", false},
    {"TxtTong", SettingsGroup::WindingParameters, "2.17", false},
    {"TxtLsuan", SettingsGroup::ManualDesignValues, "", false},
    {"TxtDmsuan", SettingsGroup::ManualDesignValues, "", false},
    {"TxtZasuan", SettingsGroup::ManualDesignValues, "", false},
    {"TxtKp1", SettingsGroup::ManualDesignValues, "", false},
    {"TxtKd1", SettingsGroup::ManualDesignValues, "", false},
    {"TxtKe", SettingsGroup::IterationSeeds, ".9237", false},
    {"TxtKs", SettingsGroup::IterationSeeds, "默认", false},
}};

class DesignSettings {
 public:
  DesignSettings();  // the design-time texts of the window, nothing chosen

  // Text of a box of kSettingsBoxes by its control name. A name that is no
  // box throws std::invalid_argument: the engine and the sheet read every
  // setting by name, and a misspelt one must not read as an empty box.
  const std::string& Text(std::string_view control) const;
  void SetText(std::string_view control, std::string text);
  // Leading numeric part of the box's text.
  double Value(std::string_view control) const;

  // Every control starts enabled; the price-basis options and the tab-1 entry
  // grey some boxes.
  bool Enabled(std::string_view control) const;
  void SetEnabled(std::string_view control, bool enabled);

  std::optional<WindingType> windingType;
  std::optional<WindingConnection> connection;
  std::optional<PhaseBelt> phaseBelt;
  std::optional<WireKind> wireKind;
  std::optional<LaminationPriceBasis> laminationPrice;
  std::optional<ConductorPriceBasis> conductorPrice;

  // Whether the window is loaded (its defaults have run); unloading discards
  // every value. Managed by LoadDesignSettings / UnloadDesignSettings.
  bool loaded = false;
  // Current tab of the window: 0 "参数设置 及 自动设计", 1 "模拟手工设计 及 校算性能".
  int currentTab = 0;

 private:
  std::map<std::string, std::string, std::less<>> texts_;
  std::set<std::string, std::less<>> disabled_;
};

}  // namespace merivant
