#include "winding/design_in_use.h"

#include <string>

#include "model/enum_tables.h"
#include "winding/design_session.h"

namespace merivant {
namespace {

template <class E>
void AddChoice(DesignFields& fields, const std::optional<E>& choice) {
  fields.values.emplace_back(CodeOf(choice));
}

}  // namespace

DesignFields StoredDesignFields(const DesignSession& session) {
  const DesignInput& in = session.input;
  const DesignSettings& set = session.settings;
  DesignFields fields;
  for (const InputFieldInfo& field : DesignInput::Fields())
    fields.values.push_back(in.Text(field.control));
  fields.values.push_back(in.grade);
  fields.values.push_back(in.doubleCage ? "1" : "0");
  AddChoice(fields, in.insulation);
  AddChoice(fields, in.cooling);
  AddChoice(fields, in.ducts);
  AddChoice(fields, in.rotorConstruction);
  AddChoice(fields, in.statorShape);
  AddChoice(fields, in.rotorShape);
  AddChoice(fields, in.doubleCageShape);
  fields.values.push_back(set.loaded ? "1" : "0");
  for (const SettingsBox& box : kSettingsBoxes)
    if (box.group != SettingsGroup::IterationSeeds) fields.values.push_back(set.Text(box.control));
  AddChoice(fields, set.windingType);
  AddChoice(fields, set.connection);
  AddChoice(fields, set.phaseBelt);
  AddChoice(fields, set.wireKind);
  AddChoice(fields, set.laminationPrice);
  AddChoice(fields, set.conductorPrice);
  return fields;
}

void KeepDesignInUse(DesignSession& session) { session.designInUse = StoredDesignFields(session); }

void EndDesignInUse(DesignSession& session) { session.designInUse.reset(); }

bool DesignInUse(DesignSession& session) {
  if (session.designInUse && *session.designInUse != StoredDesignFields(session))
    session.designInUse.reset();
  return session.designInUse && session.state.winding.TurnsPerPhase != 0;
}

}  // namespace merivant
