#pragma once
// FrmChaXun, the query window "按条件查询": seven rows of a tick and a text
// and four find buttons. A find moves the database window to a stored design
// whose ticked columns hold exactly the typed texts; the database window is
// loaded hidden for it when it is not loaded.

#include <QWidget>
#include <array>

class QCheckBox;
class QLineEdit;

namespace merivant {
struct QueryRow;
}

namespace merivant::gui {

class FrmChaXun : public QWidget {
  Q_OBJECT
 public:
  FrmChaXun();

  QCheckBox* check(int row) const { return checks_.at(size_t(row)); }
  QLineEdit* text(int row) const { return texts_.at(size_t(row)); }

  // 查找第一个, 查找前一个, 查找后一个, 查找最后一个 by index.
  void Cmd1_Click(int index);
  // "关    闭": unloads this window; the database window stays as it is.
  void Command1_Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::array<QCheckBox*, 7> checks_{};
  std::array<QLineEdit*, 7> texts_{};
  bool placed_ = false;
};

}  // namespace merivant::gui
