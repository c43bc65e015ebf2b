#pragma once
// FrmYou, the design-data window: the design settings on its first tab, the
// manual design, the check calculation and the result picture on its second,
// and the buttons below the tabs (help, database, back, design sheet, print).
// Its controls mirror session.settings; the rules that set values live in the
// core and the window shows what they leave. Captions, keys and the focus
// order are the window's model (DesignDataWindowModel); this class binds it.
//
// Commands that run long go through beginRun(...), which disables the
// controls they name. The performance-point and curve commands are in
// frm_you_curves.cpp, the search in frm_you_search.cpp, the database save in
// frm_you_database.cpp.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "gui/shell/utf8_text.h"
#include "gui/winding/gui_engine_host.h"
#include "model/design_data_window_model.h"

class QAbstractButton;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QTabWidget;

namespace merivant {
struct CommandOutcome;
struct DesignPointHooks;
struct DesignSession;
struct InputRejection;
}

namespace merivant::gui {

class FocusOrder;
class ResultPicture;

inline const QString kFrmYouCaption = FromUtf8(DesignDataWindowTexts::caption);
inline const QString kFrmYouStatusHint = FromUtf8(DesignDataWindowTexts::statusHint);

// A run of a command: the controls it disabled come back and user input
// reaches the whole program again when it ends.
class RunScope {
 public:
  RunScope(const QList<QWidget*>& disable, QList<QWidget*> live);
  ~RunScope();
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  CalculationGuard guard_;
  QList<QPointer<QWidget>> disabled_;
};

class FrmYou : public QWidget {
  Q_OBJECT
 public:
  // Loading the window runs the defaults of the settings unless they are
  // loaded already (a recalculation may have written them before).
  explicit FrmYou(DesignSession& session);
  ~FrmYou() override;

  DesignSession& session() const { return session_; }
  GuiEngineHost& host() { return host_; }
  ResultPicture* picture() const { return picture_; }
  QTabWidget* tabs() const { return tabs_; }
  QProgressBar* progressBar() const { return progress_; }
  FocusOrder* focusOrder() const { return focusOrder_; }
  // A control by its name ("TxtLsuan", "Command1", "Frame1", "SSTab1", ...).
  QWidget* control(const QString& name) const;
  QLineEdit* box(const QString& name) const;
  QAbstractButton* commandButton(const QString& name) const;

  // Starts a run: disables the given controls ("MFrm" is the main window),
  // and until the scope ends only the live controls and modal dialogs take
  // user input. Nothing when a run is going on already.
  std::unique_ptr<RunScope> beginRun(const QStringList& disable = {},
                                     const QStringList& live = {});
  static bool running() { return CalculationGuard::active(); }

  // What a complete design point hands over to: the sheet and the summary.
  DesignPointHooks designHooks();

  // Whether the last design, check or search still belongs to the fields;
  // if not, the message says there is none, and why where it is known.
  bool designInUse();

  // The box is refused: page turned, message under the title ("错误" unless
  // given), focus, text selected.
  void applyRejection(const InputRejection& rejection, const QString& title = {});

 public Q_SLOTS:
  // Shows session.settings in the controls (after code changed the model).
  void showSettings();

  // The buttons' commands.
  void runManualDesign();      // 设计(&S)
  void runCheckCalculation();  // 校算(&J)
  void showDesignSheet();      // 设计计算单(&D)
  void goBack();               // 上一步(&B)
  void printWindow();          // 打印(&P)
  void showHelp();             // 帮助(&H)
  void clearPicture();         // 清屏(&L)
  void runPowerPoint();        // 性能(X)
  void toggleLoadCurves();     // 曲线(Q), and 取消(Q) while the curves run
  void toggleSearch();         // 开始计算(&S), and 取消(&Q) while the search runs
  void saveToDatabase();       // 存到数据库(&U)

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QWidget* buildSettingsTab();
  QWidget* buildManualTab();
  QHBoxLayout* buildButtonRow();
  // The controls as the model describes them: captions, units, tooltips, keys.
  template <class E>
  QGroupBox* makeOptionFrame(const char* name, QWidget* parent);
  // A price frame: each option of the basis with its price box beside it.
  template <class E>
  QGroupBox* makePriceFrame(const char* name, const std::array<const char*, 2>& boxes,
                            QWidget* parent);
  // Label, box and unit in three cells of the row.
  void addBoxRow(QGridLayout* grid, int row, const char* box, QWidget* parent);
  QLineEdit* makeBox(const char* name, QWidget* parent);
  QRadioButton* makeOption(std::string_view name, QWidget* parent);
  QAbstractButton* makeButton(const char* name, QWidget* parent);
  template <class E>
  void wireGroup(void (*select)(DesignSession&, E));
  void wireOptions();
  void setFocusOrder();
  void focusFirstBox();
  void runTabOneEntry();
  // The refused box focused, its page in front, its text selected if asked.
  void focusRefusedBox(const InputRejection& rejection);
  void runCommand(const std::function<CommandOutcome()>& command);
  void showCommandOutcome(const CommandOutcome& outcome);
  // A sheet file that could not be made or written, once, after the run.
  void tellSheetFailures();
  void releaseSettings();

  DesignSession& session_;
  ResultPicture* picture_ = nullptr;
  GuiEngineHost host_;
  QTabWidget* tabs_ = nullptr;
  QProgressBar* progress_ = nullptr;
  FocusOrder* focusOrder_ = nullptr;
  bool mirroring_ = false;
  bool inTabEntry_ = false;
  bool centred_ = false;
  bool ownsSettings_ = true;
  bool deletePending_ = false;
  int runs_ = 0;
  bool searching_ = false;  // 开始计算(&S) shows 取消(&Q)
};

// Adds FrmYou to the program's windows, on the program's design session.
void RegisterFrmYou();

}  // namespace merivant::gui
