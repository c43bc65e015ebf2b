#pragma once
// FrmShuju, the database window "数据管理器": one stored design at a time on
// seven pages. Its bound controls mirror the record store's edit buffer: an
// edit writes the column, a move shows the new current record. The option
// groups show the stored one-character codes; selecting an option writes its
// code into the group's hidden code label and greys the boxes the choice does
// not use. Which box takes which keys, the focus order, the choices and the
// greying are the window's model (DatabaseWindowModel); this class binds it.
//
// The save from the design-data window and the recalculation go through this
// window's store; other windows reach it with DatabaseWindow(), which loads
// it hidden when needed.

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/winding/slot_sketch.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QWindow;

namespace merivant {
class DatabaseWindowModel;
class MotorDatabase;
class MotorDesignRecord;
struct StoreResult;
enum class MoveReason;
}  // namespace merivant

namespace merivant::gui {

inline const QString kNoRecordsMessage = QStringLiteral("数据库中没有数据，请添加数据!");
inline const QString kChangeQuestion = QStringLiteral("记录信息要更改吗？");
inline const QString kDeleteQuestion = QStringLiteral("删除了就无法恢复了，确定要删除吗？");
inline const QString kActivationFailedMessage = QStringLiteral("出错啦。");

class FrmShuju : public QWidget {
  Q_OBJECT
 public:
  // Loads the window over the design database in `folder`: the default
  // options, then the store opens on its first record. A database that
  // cannot be opened is reported in the store's words; the status line then
  // keeps its notice that the file is missing.
  explicit FrmShuju(const QString& folder);
  ~FrmShuju() override;

  MotorDatabase& database() { return *database_; }
  QTabWidget* tabs() const { return tabs_; }
  // A control by its name: boxes, options ("OptZhuanTx(1)"), code labels,
  // the tick, the frames, the status labels, the buttons ("Cmd1(4)", "Command3").
  QWidget* control(const QString& name) const;
  QLineEdit* box(const QString& name) const;
  QAbstractButton* button(const QString& name) const;
  // Caption of a group's hidden code label ("Lblclass", "Label2", ...).
  QString code(const QString& codeLabel) const;

  // The design as the window shows it, unsaved edits included; each coded
  // column holds the code of the option shown selected ("" for none).
  MotorDesignRecord shownDesign() const;

  // Runs each time the window becomes the program's active window.
  void activate();
  // Coming back from another program: the count, the status line and the
  // buttons follow what the file holds now, without a question.
  void followTheFile();

  void Cmd1_Click(int index);  // 第一, 向前, 向后, 最后, 添加, 删除, 按条件查询
  void Command3_Click();       // 保存(&S)
  void Command1_Click();       // 重算(&N)
  void Command7_Click();       // 帮助(&H)
  void Command2_Click();       // 关闭(&C)

  // Closes the store (asking about unsaved edits) and unloads the window.
  // False, with the store's reason shown, when kept edits could not be
  // written: the window then stays open with them.
  bool unloadWindow();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  enum class Origin { User, Stored };
  // The widgets of a coded group of the model.
  struct OptionGroup {
    int index = -1;  // into DatabaseWindowModel::Groups()
    QLabel* label = nullptr;
    QButtonGroup* buttons = nullptr;
    std::vector<QRadioButton*> options;  // in the order of their codes' table
  };

  void buildStatusLine();
  void buildRatedPage();
  void buildKeyDimensionsPage();
  void buildStatorPage();
  void buildRotorPage();
  void buildDoubleCagePage();
  void buildSettingsPage();
  void buildSheetPage();
  void buildButtons();
  QWidget* addPage(const QString& title);

  void addGroup(int index);
  QRadioButton* option(const char* name) const;
  QGroupBox* optionFrame(const QString& caption, std::initializer_list<const char*> options,
                         const char* codeLabel, QWidget* parent, int columns = 1);
  QLineEdit* makeBox(const char* name, QWidget* parent);
  // The sketches of a shape group side by side, each over its option.
  QGridLayout* sketchRow(std::initializer_list<std::pair<Sketch, const char*>> shapes,
                         const char* codeLabel, QWidget* frame);
  // Rows of label, box and unit; each inner list is one row of boxes.
  QGridLayout* boxRows(std::initializer_list<std::initializer_list<const char*>> rows,
                       QWidget* parent);
  void remember(const QString& name, QWidget* widget);
  void moveCodeLabel(const char* name, QWidget* frame);

  void onOptionClicked(OptionGroup& group, int index);
  void select(OptionGroup& group, int index, Origin origin);
  void showChoice(OptionGroup& group);
  void showLoadedChoice(OptionGroup& group);
  static std::string columnOf(const OptionGroup& group);
  void applyCode(OptionGroup& group, const std::string& code);
  void showEnabling();
  void showButtons();
  void setDoubleCageFrame(bool ticked);

  // Edits of bound controls into the record buffer.
  void writeColumn(const std::string& column, const std::string& value);
  void showRecord();
  void showRecordStatus();
  void confirmRecordChange(MoveReason reason, bool& changed, bool& cancel);
  void completeNewRecordCodes();
  void onFocusWindowChanged(QWindow* now);
  bool closeStore();
  bool newRecordStays() const;
  // Tells what the file refused; true when the operation succeeded.
  bool said(const StoreResult& result);

  std::unique_ptr<MotorDatabase> database_;
  std::unique_ptr<DatabaseWindowModel> model_;

  QTabWidget* tabs_ = nullptr;
  QLabel* lblzo_ = nullptr;
  QLabel* lblno_ = nullptr;
  QCheckBox* tick_ = nullptr;
  QGroupBox* singleCageFrame_ = nullptr;
  SketchView* imgTU_ = nullptr;
  QHash<QString, QWidget*> controls_;
  QHash<QString, QLineEdit*> boxes_;
  std::vector<OptionGroup> groups_;
  bool syncing_ = false;
  bool activatedOnce_ = false;
  bool emptyTableRecord_ = false;  // the new record is the one an empty table started
  bool readOnlyNoticeShown_ = false;
  bool centred_ = false;
  QPointer<QWindow> focusBefore_;
};

// Where the design database is looked for: the program's folder unless set.
QString DatabaseFolder();
// Points the database window at another folder (an empty text restores the
// program's folder); a window loaded afterwards opens the database there.
void SetDatabaseFolder(const QString& folder);

// The database window, loaded hidden when it is not loaded.
FrmShuju* DatabaseWindow();

// Adds the database window and the query window to the program's windows.
void RegisterDatabaseWindows();

}  // namespace merivant::gui
