/*
 * Tracks in DesignSession which design the fields still belong to, as flat lists of field texts
 * with the input's fields first and the settings after. Rebuilding such a list now and comparing
 * it with a stored one shows whether anything changed. KeepPreparedInput snapshots what an
 * accepted 下一步 read. KeepDesignInUse builds the record from that snapshot plus the current
 * settings, and EndDesignInUseIfFieldsChanged compares and ends it, recording which part changed.
 * NoDesignInUseMessage turns this state into the message shown. StopKeepsDesign snapshots the
 * state and puts it back at scope end unless Computing or Keep disarms it.
 */
#include "winding/design_in_use.h"

#include <algorithm>
#include <string>

#include "model/enum_tables.h"
#include "winding/design_session.h"
#include "winding/engine_host.h"

namespace merivant {
namespace {

template <class E>
void AddChoice(DesignFields& fields, const std::optional<E>& choice) {
  fields.values.emplace_back(CodeOf(choice));
}

void AddSettingsFields(DesignFields& fields, const DesignSettings& set) {
  // The fields are always appended in one fixed order, since records are compared element by
  // element.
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

// The one place where the design in use ends.
void EndDesign(DesignSession& session, DesignEnd why) {
  // The reason is stored even when no design was in use, so the message reflects the latest end.
  session.designEnd = why;
  if (!session.designInUse) return;
  session.designInUse.reset();
  // Its results are not shown beside fields they no longer belong to.
  if (session.designPicture) session.designPicture->ClearPicture();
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
    EndDesign(session, DesignEnd::Command);
    return;
  }
  // The prepared snapshot is used, not the current input. If the input moved after 下一步, the record
  // then differs from StoredDesignFields and DesignInUse reads false.
  DesignFields fields = StoredInputFields(*session.preparedInput);
  AddSettingsFields(fields, session.settings);
  session.designInUse = std::move(fields);
  // A fresh design resets the reason, so a later end without a field change reads as Command.
  session.designEnd = DesignEnd::Command;
}

void EndDesignInUse(DesignSession& session) { EndDesign(session, DesignEnd::Command); }

void EndDesignInUseIfFieldsChanged(DesignSession& session) {
  if (!session.designInUse) return;
  const DesignFields now = StoredDesignFields(session);
  if (*session.designInUse == now) return;
  // The input's fields come first.
  const std::size_t inputCount = StoredInputFields(session.input).values.size();
  const auto& kept = session.designInUse->values;
  // Only the input prefix is compared; the size check keeps std::equal from reading past a shorter
  // kept list. If only a settings text differs, the prefix matches and the end is SettingsChanged.
  const bool inputChanged =
      kept.size() < inputCount ||
      !std::equal(now.values.begin(), now.values.begin() + std::ptrdiff_t(inputCount), kept.begin());
  EndDesign(session, inputChanged ? DesignEnd::InputChanged : DesignEnd::SettingsChanged);
}

bool DesignInUse(const DesignSession& session) {
  // A record that matches the fields still counts only when the state holds a winding with turns
  // per phase.
  return session.designInUse && *session.designInUse == StoredDesignFields(session) &&
         session.state.winding.TurnsPerPhase != 0;
}

std::optional<std::string_view> NoDesignInUseMessage(DesignSession& session) {
  EndDesignInUseIfFieldsChanged(session);
  if (DesignInUse(session)) return std::nullopt;
  // An input not as prepared takes precedence over the reason the last design ended.
  if (!InputAsPrepared(session)) return kInputChangedMessage;
  switch (session.designEnd) {
    case DesignEnd::InputChanged: return kInputChangedSinceDesignMessage;
    case DesignEnd::SettingsChanged: return kSettingsChangedSinceDesignMessage;
    case DesignEnd::Command: break;
  }
  return kNoDesignInUseMessage;
}

StopKeepsDesign::StopKeepsDesign(DesignSession& session)
    : session_(session),
      state_(std::make_unique<DesignState>(session.state)),
      designInUse_(session.designInUse),
      designEnd_(session.designEnd) {}

StopKeepsDesign::~StopKeepsDesign() {
  if (!armed_) return;
  // The state, the record and its end reason are all restored together, so a stopped command
  // leaves the session as it found it.
  session_.state = *state_;
  session_.designInUse = designInUse_;
  session_.designEnd = designEnd_;
}

void StopKeepsDesign::Computing() {
  // Disarming before ending the design lets the destructor keep both the ended design and whatever
  // the command computes afterwards.
  armed_ = false;
  EndDesignInUse(session_);
}

}  // namespace merivant
