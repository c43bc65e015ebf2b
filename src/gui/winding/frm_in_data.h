#pragma once
// FrmInData, the design input window: five pages of boxes and options over
// the input window model, and the buttons that start the input preparation.
// Every reaction (white and grey boxes, presets, focus order, key rules)
// comes from the model; the window only shows it, passes the user's typing
// and clicks to it, and hands the key kinds and the order to the shared key
// filters. Other windows write the record through model(), and the window
// shows what they wrote.

#include <QHash>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "gui/winding/slot_sketch.h"
#include "model/input_window_model.h"
#include "winding/input_rejection.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace merivant::gui {

class FrmInData : public QWidget {
  Q_OBJECT
 public:
  explicit FrmInData(QWidget* parent = nullptr);
  ~FrmInData() override;

  InputWindowModel& model() { return *model_; }

  // The tab control SSTabInData.
  QTabWidget* tabs() const { return tabs_; }
  // A control by its name: boxes, options, the tick, the grade list, the
  // buttons, the frames FrmZhuanzipan and FraShuang, the picture ImgTU.
  QWidget* control(std::string_view name) const;
  QLineEdit* box(std::string_view name) const;

  // "下一步(&N)": runs the input preparation; accepted input hides the window
  // and shows the design-data window.
  void Cmdok_Click();
  // "帮助(&H)": the help file's topics.
  void Command1_Click();
  // "打开数据库(&O)": unloads this window and shows the database window,
  // after asking when something was typed into it (as the close box does).
  void Command2_Click();
  // "打印(&P)": an image of the window on the default printer.
  void Cmdend_Click();

  // Turns to the page, shows the message, puts the focus in the box and
  // selects its whole text.
  void rejectInput(const InputRejection& rejection);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildRatedPage();
  void buildKeyDimensionsPage();
  void buildStatorPage();
  void buildRotorPage();
  void buildDoubleCagePage();
  void buildButtons();

  // A page of the tab control holding one frame; the frame is returned.
  QGroupBox* addFramedPage(int index, const QString& title);
  // The sketches of a shape group in a row, each over the option choosing it.
  template <class E>
  QHBoxLayout* sketchRow(std::initializer_list<Sketch> sketches, QWidget* frame);
  // Rows of dimension boxes, each with its label before it.
  QGridLayout* boxRows(std::initializer_list<std::initializer_list<const char*>> rows, QWidget* parent);
  QLineEdit* makeBox(std::string_view name, QWidget* parent);
  // Label, box and unit of a field in three cells of row `row` from column `column`.
  void addBoxRow(QGridLayout* grid, int row, int column, std::string_view name, QWidget* parent);
  QAbstractButton* makeOption(std::string_view name, QButtonGroup* group, QWidget* parent);
  QButtonGroup* makeGroup();
  void remember(std::string_view name, QWidget* widget);

  void onModelChange(const InputChangeEvent& event);
  // A change of the input ends a design in use computed from other input.
  void endDesignIfInputChanged();
  void showText(std::string_view name);
  void showChecked(std::string_view name);
  void showEnabled(std::string_view name);
  void showTFamilyPicture();
  void showAll();

  void focusControl(std::string_view name);
  void setStatusHint(std::string_view text);
  // Unloading: the record goes back to what a new load holds.
  void discardRecord();
  // Asks before a record that differs from a new window's is dropped; true = drop.
  bool mayDiscardRecord();

  std::unique_ptr<InputWindowModel> model_;
  QTabWidget* tabs_ = nullptr;
  SketchView* imgTU_ = nullptr;
  QHash<QString, QWidget*> controls_;
  QHash<QObject*, QString> names_;
  bool syncing_ = false;
  bool designCheckPending_ = false;
  bool shownOnce_ = false;
  bool discarded_ = false;
};

// The input window, loaded hidden with its defaults when it is not loaded;
// nullptr when it cannot be made.
FrmInData* InputWindow();

// Adds the input window to the program's window registry.
void RegisterInputWindow();

}  // namespace merivant::gui
