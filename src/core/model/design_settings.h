#pragma once
// The design settings held by the design-data window's controls: named text
// fields read by their leading number, and the option groups.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "model/enums.h"

namespace merivant {

class DesignSettings {
 public:
  DesignSettings();  // the design-time texts of the window

  const std::string& Text(std::string_view control) const;
  void SetText(std::string_view control, std::string text);
  double Value(std::string_view control) const;

  std::optional<WindingType> windingType;
  std::optional<WindingConnection> connection;
  std::optional<PhaseBelt> phaseBelt;
  std::optional<WireKind> wireKind;
  std::optional<LaminationPriceBasis> laminationPrice;
  std::optional<ConductorPriceBasis> conductorPrice;

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace merivant
