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

void AddSettingsFields(DesignFields& fields, const DesignSettings& set) {
  fields.values.push_back(set.loaded ? "1" : "0");
  for (const SettingsBox& box : kSettingsBoxes)
    if (box.group != SettingsGroup::IterationSeeds) fields.values.push_back(set.Text(box.control));
  AddChoice(fields, set.windingType);
  AddChoice(fields, set.connection);
  AddChoice(fields, set.phaseBelt);
  AddChoice(fields, set.wireKind);
  AddChoice(fields, set.laminationPrice);
  AddChoice(fields, set.conductorPrice);
}

}  // namespace

DesignFields StoredInputFields(const DesignInput& in) {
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
  return fields;
}

DesignFields StoredDesignFields(const DesignSession& session) {
  DesignFields fields = StoredInputFields(session.input);
  AddSettingsFields(fields, session.settings);
  return fields;
}

void KeepPreparedInput(DesignSession& session) { session.preparedInput = session.input; }

void ForgetPreparedInput(DesignSession& session) { session.preparedInput.reset(); }

bool InputAsPrepared(const DesignSession& session) {
  return session.preparedInput &&
         StoredInputFields(*session.preparedInput) == StoredInputFields(session.input);
}

void KeepDesignInUse(DesignSession& session) {
  if (!session.preparedInput) {
    session.designInUse.reset();
    return;
  }
  DesignFields fields = StoredInputFields(*session.preparedInput);
  AddSettingsFields(fields, session.settings);
  session.designInUse = std::move(fields);
}

void EndDesignInUse(DesignSession& session) { session.designInUse.reset(); }

void EndDesignInUseIfFieldsChanged(DesignSession& session) {
  if (session.designInUse && *session.designInUse != StoredDesignFields(session))
    session.designInUse.reset();
}

bool DesignInUse(const DesignSession& session) {
  return session.designInUse && *session.designInUse == StoredDesignFields(session) &&
         session.state.winding.TurnsPerPhase != 0;
}

}  // namespace merivant
