#pragma once
// What the four design tool windows share on the screen: a fixed-size
// top-level window over a ToolWindowModel. The window builds its boxes from
// the model's table, hands their key kinds and the model's focus order to
// the shared key filter, passes typed text and clicks to the model and shows
// what the model reports back (texts, white and grey boxes, options,
// labels). It holds no rule of its own.

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "gui/shell/utf8_text.h"
#include "gui/winding/slot_sketch.h"
#include "model/enums.h"
#include "tools/tool_window.h"

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace merivant::gui {

class FocusOrder;

class ToolWindowView : public QWidget {
  Q_OBJECT
 public:
  ~ToolWindowView() override;

  // A control by its name: boxes, options, buttons, frames, pictures, labels.
  QWidget* control(std::string_view name) const;
  QLineEdit* box(std::string_view name) const;

  // Shows a command's message through the program's dialogs, then puts the
  // focus in the box it names (turning its page to the front) with its whole
  // text selected.
  void showMessage(const ToolMessage& message);

 protected:
  ToolWindowView(const QString& name, std::string_view caption,
                 std::unique_ptr<ToolWindowModel> model);

  ToolWindowModel& baseModel() const { return *model_; }

  // Gives a widget its control name so that control() finds it.
  void remember(std::string_view name, QWidget* widget);
  QLineEdit* makeBox(std::string_view name, QWidget* parent);
  // Label, box and unit of a box in three cells of `row` from `column`.
  void addBoxRow(QGridLayout* grid, int row, int column, std::string_view name, QWidget* parent);
  QAbstractButton* makeOption(std::string_view name, std::string_view caption, QButtonGroup* group,
                              QWidget* parent);
  QPushButton* makeButton(std::string_view name, std::string_view caption, QWidget* parent);
  QLabel* makeLabel(std::string_view text, QWidget* parent);
  // Rows of boxes, each with its label before it and its unit after it.
  QGridLayout* boxRows(std::initializer_list<std::initializer_list<const char*>> rows,
                       QWidget* parent);
  // A label of several lines whose text the model gives (descriptions, notes).
  QLabel* makeDescription(std::string_view name, QWidget* parent);

  // After building: the focus order of the model, every control shown as the
  // model holds it, and the size fixed at the larger of the layout's and the
  // given one.
  void finishBuilding(int widthTwips, int heightTwips);

  // What an option click or the model's report means to the model; windows
  // without options keep the defaults.
  virtual bool selectOption(std::string_view /*name*/) { return false; }
  virtual bool isSelected(std::string_view /*name*/) const { return false; }
  virtual void showLabel(std::string_view /*name*/) {}
  // Where the window goes when it is first shown: centred on the screen.
  virtual void placeOnFirstShow();
  // Shows an option's or a tick's state as the model holds it.
  void showChecked(std::string_view name);

  void showEvent(QShowEvent* event) override;

 private:
  void onModelChange(const ToolChangeEvent& event);
  void showText(std::string_view name);
  void showEnabled(std::string_view name);

  std::unique_ptr<ToolWindowModel> model_;
  QHash<QString, QWidget*> controls_;
  FocusOrder* order_ = nullptr;
  bool syncing_ = false;
  bool shownOnce_ = false;
};

// The sketch of a slot shape.
Sketch SketchOf(StatorSlotShape shape);
Sketch SketchOf(RotorSlotShape shape);
Sketch SketchOf(DoubleCageShape shape);

// A sketch with the options that choose it beneath; sketches in a row.
QWidget* SketchColumn(Sketch sketch, const QList<QWidget*>& options, QWidget* parent);
QHBoxLayout* SketchRow(const QList<QWidget*>& columns);

// A model's label text for the screen: its lines end in CR LF or CR alone.
QString DisplayLines(const std::string& text);

// Unloads a tool window from its own command; a window made outside the
// registry just closes.
void UnloadToolWindow(QWidget* window);

// Prints an image of the window on the default printer; a missing printer or
// a failure prints nothing, without a message.
void PrintWindowImage(QWidget* window);

}  // namespace merivant::gui
