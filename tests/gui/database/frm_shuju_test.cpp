// The database window and its query window over a design database of their
// own in a temporary folder: browsing with the move buttons, add, delete,
// save, the change question, the coded option columns, and finding records
// by condition.

#include "database/motor_database.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include <sqlite3.h>
#include <sys/stat.h>

#include "../../core/database/ordinary_user.h"
#include "database/database_window_model.h"
#include "model/design_data_window_model.h"
#include "../shell/box_rows.h"
#include "../shell/message_box_gestures.h"
#include "../shell/scripted_dialogs.h"
#include "gui/database/frm_cha_xun.h"
#include "gui/database/frm_shuju.h"
#include "gui/shell/help_window.h"
#include "gui/shell/key_filter.h"
#include "gui/shell/main_window.h"
#include "gui/shell/program_folder.h"
#include "gui/shell/window_registry.h"
#include "gui/winding/slot_sketch.h"

using namespace merivant;
using namespace merivant::gui;

namespace {

using Pairs = std::initializer_list<std::pair<const char*, const char*>>;

}  // namespace

class FrmShujuTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;
  ScriptedDialogs* dialogs_ = nullptr;
  ScopedDialogs* scope_ = nullptr;

  QString path() const { return QString::fromStdString(DatabasePathIn(dir_->path().toStdString())); }

  // Stores one record per row, in table order.
  void seed(std::initializer_list<Pairs> records) {
    MotorDatabase db;
    QVERIFY(db.Open(path().toStdString()));
    for (const Pairs& pairs : records) {
      QVERIFY(db.AddNew());
      for (const auto& [column, text] : pairs) db.SetValue(column, text);
      QVERIFY(db.StoreCurrent());
    }
    QVERIFY(db.Close());
  }
  // No window loaded, and the file an empty table again.
  void startOverOnAnEmptyTable() {
    Windows().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RegisterDatabaseWindows();
    QVERIFY(QFile::remove(path()));
    QVERIFY(CreateEmptyDatabase(path().toStdString()));
  }
  void seedNumbered(int count) {
    MotorDatabase db;
    QVERIFY(db.Open(path().toStdString()));
    for (int i = 1; i <= count; ++i) {
      QVERIFY(db.AddNew());
      db.SetValue("编号", std::to_string(i));
      QVERIFY(db.StoreCurrent());
    }
    QVERIFY(db.Close());
  }
  // What the table holds in a column, record by record.
  QStringList column(const char* name) {
    MotorDatabase db;
    if (!db.Open(path().toStdString())) return {QStringLiteral("<no database>")};
    QStringList values;
    for (bool more = bool(db.MoveFirst()); more && db.HasCurrent(); more = bool(db.MoveNext()))
      values << QString::fromStdString(db.Current().Value(name));
    return values;
  }

  FrmShuju* window() { return DatabaseWindow(); }
  // Shown as the menu shows it: its first activation runs.
  FrmShuju* shown() {
    Windows().show(window_names::kShuju);
    FrmShuju* w = window();
    if (!QTest::qWaitForWindowActive(w)) w->activate();
    return w;
  }
  QLineEdit* box(const char* name) { return window()->box(QString::fromLatin1(name)); }
  QAbstractButton* button(const char* name) { return window()->button(QString::fromLatin1(name)); }
  QRadioButton* option(const char* name) {
    return qobject_cast<QRadioButton*>(window()->control(QString::fromLatin1(name)));
  }
  QString status() {
    return qobject_cast<QLabel*>(window()->control("Lblzo"))->text() + QLatin1Char('|') +
           qobject_cast<QLabel*>(window()->control("Lblno"))->text();
  }
  void click(const char* name) { button(name)->click(); }
  // Another running program on the same file.
  void otherDeletes(MotorDatabase& other, const char* number) {
    QVERIFY(other.Find(FindDirection::First, {{"编号", number}}));
    QVERIFY(!other.NoMatch());
    QVERIFY(other.Delete());
  }
  void otherAdds(MotorDatabase& other, const char* number) {
    QVERIFY(other.AddNew());
    other.SetValue("编号", number);
    QVERIFY(other.StoreCurrent());
  }
  // Another program stores records 1 and 2, not waiting for a lock.
  void otherProgramStoresTwo() {
    MotorDatabase other;
    other.SetBusyTimeout(0);
    QVERIFY(other.Open(path().toStdString()));
    otherAdds(other, "1");
    otherAdds(other, "2");
    QVERIFY(other.Close());
  }

 private Q_SLOTS:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(CreateEmptyDatabase(path().toStdString()));
    SetDatabaseFolder(dir_->path());
    dialogs_ = new ScriptedDialogs;
    scope_ = new ScopedDialogs(dialogs_);
    RegisterDatabaseWindows();
  }

  void cleanup() {
    Windows().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete scope_;
    delete dialogs_;
    SetDatabaseFolder({});
    dir_.reset();
  }

  void missingDatabaseKeepsTheNoticeAndEachActivationFails() {
    QVERIFY(QFile::remove(path()));
    FrmShuju* w = shown();
    QCOMPARE(w->windowTitle(), QString("数据管理器"));
    QCOMPARE(dialogs_->messages().size(), 2);
    QVERIFY(dialogs_->messages()[0].contains(QStringLiteral("没有找到数据库文件")));
    QCOMPARE(dialogs_->messages()[1], QString("message: 出错啦。"));
    QCOMPARE(status(), QString("没有找到数据库，请|把mUser2.mdb 文件与程序放在同一目录下!"));
    // The design texts; the cast-aluminium preset of the load fills TxtAl only.
    const std::pair<const char*, const char*> designTexts[] = {
        {"TxtU", "380"}, {"TxtPfw", "默认"}, {"TxtAl", "4.34"}, {"TxtALwai", "7"},
        {"TxtManlv", "82"}, {"TxtKfe", "0.95"}, {"TxtJAPianZ", "3.6"}};
    for (const auto& [name, text] : designTexts) QCOMPARE(box(name)->text(), QString(text));
    // Nothing to move, add, store or delete: each ends without a word.
    for (const char* name : {"Cmd1(0)", "Cmd1(2)", "Cmd1(4)", "Cmd1(5)", "Command3"}) {
      QVERIFY(button(name)->isEnabled());
      click(name);
    }
    QCOMPARE(dialogs_->log.size(), 2);
    QVERIFY(!QFile::exists(path()));
  }

  void emptyTableReportsAndStartsANewRecordThatSaveStores() {
    shown();
    QCOMPARE(dialogs_->messages(), QStringList{"message: 数据库中没有数据，请添加数据!"});
    QCOMPARE(status(), QString("记录总数为：0|现在为第0笔记录"));
    for (const char* name : {"Cmd1(0)", "Cmd1(1)", "Cmd1(2)", "Cmd1(3)", "Cmd1(5)", "Cmd1(6)", "Command1"})
      QVERIFY2(!button(name)->isEnabled(), name);
    QVERIFY(button("Cmd1(4)")->isEnabled());
    QVERIFY(button("Command3")->isEnabled());
    // The new record is stored with the choices the window shows.
    QTest::keyClicks(box("TxtNo"), "7");
    QTest::keyClicks(box("TxtD1"), "21");
    click("Command3");
    QCOMPARE(status(), QString("记录总数为：1|现在为第1笔记录"));
    QCOMPARE(column("编号"), QStringList{"7"});
    QCOMPARE(column("定子直径"), QStringList{"21"});
    QCOMPARE(column("定子槽形"), QStringList{"1"});
    QCOMPARE(column("绝缘等级"), QStringList{""});  // the window shows none chosen
    QVERIFY(button("Cmd1(5)")->isEnabled());
  }

  void moveButtonsBrowseAndStayAtTheEnds_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("number");
    QTest::newRow("opens on the first") << QStringList{} << "1";
    QTest::newRow("向前 on the first") << QStringList{"Cmd1(1)"} << "1";
    QTest::newRow("向后 twice") << QStringList{"Cmd1(2)", "Cmd1(2)"} << "3";
    QTest::newRow("向后 on the last") << QStringList{"Cmd1(3)", "Cmd1(2)"} << "3";
    QTest::newRow("最后, 向前") << QStringList{"Cmd1(3)", "Cmd1(1)"} << "2";
    QTest::newRow("最后, 第一") << QStringList{"Cmd1(3)", "Cmd1(0)"} << "1";
  }
  void moveButtonsBrowseAndStayAtTheEnds() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, number);
    seedNumbered(3);
    shown();
    for (const QString& name : clicks) window()->button(name)->click();
    QCOMPARE(box("TxtNo")->text(), number);
    QCOMPARE(status(), QString("记录总数为：3|现在为第%1笔记录").arg(number));
    QVERIFY(dialogs_->log.isEmpty());
    for (const char* name : {"Cmd1(0)", "Cmd1(1)", "Cmd1(5)", "Cmd1(6)", "Command1"})
      QVERIFY2(button(name)->isEnabled(), name);
  }

  void anEditMeetsTheChangeQuestionOnTheNextMove_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("yes stores it") << true << QStringList{"99", "22"};
    QTest::newRow("no drops it") << false << QStringList{"21", "22"};
  }
  void anEditMeetsTheChangeQuestionOnTheNextMove() {
    QFETCH(bool, yes);
    QFETCH(QStringList, stored);
    seed({{{"编号", "1"}, {"定子直径", "21"}}, {{"编号", "2"}, {"定子直径", "22"}}});
    shown();
    box("TxtD1")->selectAll();
    QTest::keyClicks(box("TxtD1"), "99");
    dialogs_->answers << yes;
    click("Cmd1(2)");
    QCOMPARE(dialogs_->log, QStringList{"ask: 记录信息要更改吗？"});
    QCOMPARE(box("TxtNo")->text(), QString("2"));
    QCOMPARE(column("定子直径"), stored);
    // An unchanged record moves without a question.
    click("Cmd1(0)");
    QCOMPARE(dialogs_->log.size(), 1);
  }

  void saveStoresTheShownRecordAndShowsTheLast() {
    seedNumbered(3);
    shown();
    click("Cmd1(2)");
    box("TxtType")->setText(QString());
    QTest::keyClicks(box("TxtType"), "Y'132");
    click("Command3");
    QVERIFY(dialogs_->log.isEmpty());
    QCOMPARE(box("TxtNo")->text(), QString("3"));
    QCOMPARE(column("电机型号"), (QStringList{"", "Y'132", ""}));
  }

  // The comment and the sheet keep CR LF line ends in the table; their boxes
  // show plain lines, and an edit goes back with CR LF.
  void multiLineBoxesShowLinesAndStoreCrLf() {
    seed({{{"编号", "1"}, {"注释", "甲\r\n乙"}, {"设计计算单", "D1=5\r\nD2=6\r\n"}}});
    shown();
    auto* comment = qobject_cast<QPlainTextEdit*>(window()->control("Text1"));
    auto* sheet = qobject_cast<QPlainTextEdit*>(window()->control("TxtQDan"));
    QVERIFY(comment && sheet);
    QCOMPARE(comment->toPlainText(), QString("甲\n乙"));
    QCOMPARE(sheet->toPlainText(), QString("D1=5\nD2=6\n"));
    comment->setPlainText("丙\n丁\n");
    sheet->setPlainText("D1=7\nD2=8");
    click("Command3");
    QVERIFY(dialogs_->log.isEmpty());
    QCOMPARE(column("注释"), QStringList{"丙\r\n丁\r\n"});
    QCOMPARE(column("设计计算单"), QStringList{"D1=7\r\nD2=8"});
  }

  void addedRecordClosedAsksWhetherToKeepIt_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("yes") << true << QStringList{"1", "2", "5"};
    QTest::newRow("no") << false << QStringList{"1", "2"};
  }
  void addedRecordClosedAsksWhetherToKeepIt() {
    QFETCH(bool, yes);
    QFETCH(QStringList, numbers);
    seedNumbered(2);
    shown();
    QTabWidget* tabs = window()->tabs();
    tabs->setCurrentIndex(2);
    click("Cmd1(4)");
    QCOMPARE(tabs->currentIndex(), 2);  // the page stays
    QVERIFY(!button("Cmd1(5)")->isEnabled());
    QCOMPARE(box("TxtNo")->text(), QString());
    QTest::keyClicks(box("TxtNo"), "5");
    dialogs_->answers << yes;
    click("Command2");
    QCOMPARE(dialogs_->log, QStringList{"ask: 记录信息要更改吗？"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Windows().isLoaded(window_names::kShuju));
    QCOMPARE(column("编号"), numbers);
  }

  void deleteAsksAndLeavesTheLastRecord() {
    seedNumbered(2);
    shown();
    click("Cmd1(3)");
    click("Cmd1(5)");  // answered No
    QCOMPARE(dialogs_->log, QStringList{"ask: 删除了就无法恢复了，确定要删除吗？"});
    QCOMPARE(column("编号"), (QStringList{"1", "2"}));
    dialogs_->answers << true;
    click("Cmd1(5)");
    QCOMPARE(column("编号"), QStringList{"1"});
    QCOMPARE(box("TxtNo")->text(), QString("1"));
    QCOMPARE(status(), QString("记录总数为：1|现在为第1笔记录"));
    // The only record goes: nothing is shown, only 添加 stays.
    dialogs_->answers << true;
    click("Cmd1(5)");
    QCOMPARE(column("编号"), QStringList{});
    QCOMPARE(box("TxtNo")->text(), QString());
    QCOMPARE(status(), QString("记录总数为：0|现在为第0笔记录"));
    QVERIFY(!button("Cmd1(0)")->isEnabled());
    QVERIFY(!button("Command1")->isEnabled());
    QVERIFY(button("Cmd1(4)")->isEnabled());
    window()->activate();
    QCOMPARE(dialogs_->messages(), QStringList{"message: 数据库中没有数据，请添加数据!"});
  }

  void anotherProgramsRecordsAreFollowedByTheMoves() {
    seedNumbered(3);
    shown();
    QCOMPARE(box("TxtNo")->text(), QString("1"));
    MotorDatabase other;
    other.SetBusyTimeout(0);
    QVERIFY(other.Open(path().toStdString()));
    otherDeletes(other, "2");
    otherAdds(other, "4");
    click("Cmd1(2)");  // 向后 passes over the record deleted elsewhere
    QCOMPARE(box("TxtNo")->text(), QString("3"));
    QCOMPARE(status(), QString("记录总数为：3|现在为第2笔记录"));
    click("Cmd1(3)");  // 最后 reaches the one added elsewhere
    QCOMPARE(box("TxtNo")->text(), QString("4"));
    QCOMPARE(status(), QString("记录总数为：3|现在为第3笔记录"));
    // The shown record goes elsewhere: 向后 stays on the last record there is.
    otherDeletes(other, "4");
    click("Cmd1(2)");
    QCOMPARE(box("TxtNo")->text(), QString("3"));
    QCOMPARE(status(), QString("记录总数为：2|现在为第2笔记录"));
    QVERIFY(dialogs_->log.isEmpty());
    // Coming back to the window after the shown record went elsewhere.
    click("Cmd1(0)");
    otherAdds(other, "5");
    otherDeletes(other, "1");
    window()->activate();
    QCOMPARE(dialogs_->messages(),
             QStringList{"message: 这笔记录已不在数据库中（可能已被另一个程序删除）。"});
    QCOMPARE(box("TxtNo")->text(), QString("5"));
    QCOMPARE(status(), QString("记录总数为：2|现在为第2笔记录"));
    // An edit of a record deleted elsewhere meanwhile meets its question on
    // coming back, and the window says why it cannot be kept.
    dialogs_->log.clear();
    QTest::keyClicks(box("TxtD1"), "21");
    otherDeletes(other, "5");
    dialogs_->answers << true;
    window()->activate();
    QCOMPARE(dialogs_->log, (QStringList{"ask: 记录信息要更改吗？",
                                         "message: 无法保存记录：这笔记录已被另一个程序删除，修改无法保存。"}));
    QCOMPARE(box("TxtD1")->text(), QString("21"));
  }

  // The window shows an empty table; another program then stores designs.
  // Coming back to the window shows them, writable file or read-only.
  void recordsAddedElsewhereToAnEmptyTableAreShownOnComingBack() {
    for (const bool readOnly : {false, true}) {
      const QString trace = readOnly ? QStringLiteral("read-only") : QStringLiteral("writable");
      if (readOnly) {
        startOverOnAnEmptyTable();
        if (QTest::currentTestFailed()) return;
        chmod(dir_->path().toUtf8().constData(), 0755);
        chmod(path().toUtf8().constData(), 0444);
        testing::AsOrdinaryUser ordinary;
        QVERIFY(window());
      }
      if (!readOnly) {
        // Emptied here: its only record deleted.
        seedNumbered(1);
        shown();
        dialogs_->answers << true;
        click("Cmd1(5)");
        QCOMPARE(status(), QString("记录总数为：0|现在为第0笔记录"));
      } else {
        shown();
      }
      dialogs_->log.clear();
      chmod(path().toUtf8().constData(), 0644);
      otherProgramStoresTwo();
      if (QTest::currentTestFailed()) return;
      if (readOnly) chmod(path().toUtf8().constData(), 0444);
      window()->activate();
      QVERIFY2(dialogs_->log.isEmpty(), qPrintable(trace + ": " + dialogs_->log.join('|')));
      QCOMPARE(box("TxtNo")->text(), QString("2"));
      QCOMPARE(status(), QString("记录总数为：2|现在为第2笔记录"));
      QVERIFY2(button("Cmd1(0)")->isEnabled(), qPrintable(trace));
      click("Cmd1(0)");
      QCOMPARE(box("TxtNo")->text(), QString("1"));
      chmod(path().toUtf8().constData(), 0644);
    }
  }

  // The window opens on an empty table and starts a new record; another
  // program then stores two designs. Coming back, from another window of the
  // program or from the other program, counts them: an untouched new record
  // gives way to them, one typed into stays until it is moved away from, with
  // the buttons of a table that holds records.
  void newRecordOfAnEmptyTableMeetsRecordsStoredElsewhere_data() {
    QTest::addColumn<bool>("fromOtherProgram");
    QTest::newRow("from another window") << false;
    QTest::newRow("from the other program") << true;
  }
  void newRecordOfAnEmptyTableMeetsRecordsStoredElsewhere() {
    QFETCH(bool, fromOtherProgram);
    for (const bool typed : {false, true}) {
      const QString trace = typed ? QStringLiteral("typed into") : QStringLiteral("untouched");
      if (typed) {
        startOverOnAnEmptyTable();
        if (QTest::currentTestFailed()) return;
      }
      shown();
      QCOMPARE(dialogs_->messages(), QStringList{"message: 数据库中没有数据，请添加数据!"});
      QVERIFY(window()->database().IsAdding());
      if (typed) QTest::keyClicks(box("TxtD1"), "21");
      dialogs_->log.clear();
      otherProgramStoresTwo();
      if (QTest::currentTestFailed()) return;
      if (fromOtherProgram) {
        // The program lost the focus to the other one and gets it back.
        Q_EMIT qApp->focusWindowChanged(nullptr);
        Q_EMIT qApp->focusWindowChanged(window()->windowHandle());
      } else {
        window()->activate();
      }
      QVERIFY2(dialogs_->log.isEmpty(), qPrintable(trace + ": " + dialogs_->log.join('|')));
      QCOMPARE(status(), typed ? QString("记录总数为：2|现在为第0笔记录")
                               : QString("记录总数为：2|现在为第2笔记录"));
      for (const char* name : {"Cmd1(0)", "Cmd1(1)", "Cmd1(2)", "Cmd1(3)", "Cmd1(6)", "Command1"})
        QVERIFY2(button(name)->isEnabled(), qPrintable(trace + ": " + name));
      QCOMPARE(button("Cmd1(5)")->isEnabled(), !typed);  // no deleting a record being added
      QCOMPARE(box("TxtNo")->text(), typed ? QString() : QString("2"));
      QCOMPARE(box("TxtD1")->text(), typed ? QString("21") : QString());
      if (typed) {
        dialogs_->answers << true;
        click("Cmd1(0)");
        QCOMPARE(dialogs_->log, QStringList{"ask: 记录信息要更改吗？"});
        QCOMPARE(column("定子直径"), (QStringList{"", "", "21"}));
      } else {
        click("Cmd1(0)");
        QCOMPARE(box("TxtNo")->text(), QString("1"));
        QCOMPARE(column("编号"), (QStringList{"1", "2"}));
      }
    }
  }

  // What typing "3.5x" leaves in a box: whole numbers, decimals, or any text.
  void boxesTakeTheKeysOfTheirKind() {
    shown();
    const std::pair<const char*, const char*> cases[] = {
        {"Txtp", "35"},    {"TxtS2", "35"},    {"TxtKp1", "35"},  {"TxtZasuan", "35"},
        {"TxtNo", "3.5"},  {"TxtD1", "3.5"},   {"TxtKd1", "3.5"}, {"TxtManlv", "3.5"},
        {"TxtNvDing", "3.5x"}, {"TxtCailiao", "3.5x"}, {"TxtType", "3.5x"}};
    for (const auto& [name, typed] : cases) {
      QLineEdit* edit = box(name);
      edit->setEnabled(true);
      edit->clear();
      QTest::keyClicks(edit, "3.5x");
      QVERIFY2(edit->text() == QString(typed), name);
    }
  }

  // The frames of the pages read as on the design windows.
  void framesReadAsOnTheDesignWindows() {
    FrmShuju* w = shown();
    QStringList titles;
    for (QGroupBox* frame : w->findChildren<QGroupBox*>()) titles << frame->title();
    auto has = [&](std::string_view caption) {
      return titles.contains(QString::fromUtf8(caption.data(), qsizetype(caption.size())));
    };
    for (const DesignDataFrame& f : DesignDataWindowModel::Frames())
      QVERIFY2(has(f.caption), f.control.data());
    QVERIFY(has(InputWindowTexts::keyDimensionsFrame));
    QVERIFY(has(InputWindowTexts::endRingFrame));
    QVERIFY(has(EnumTable<StatorSlotShape>::frame));
    QVERIFY(has(EnumTable<RotorConstruction>::frame));
    QCOMPARE(w->tabs()->tabText(0), QString("&1额定数据"));
    QCOMPARE(button("Cmd1(6)")->text(), QString("按条件查询(&O)"));
  }

  // Enter moves on along the model's order from a box holding a positive
  // number and from the type designation whatever it holds; it stays in an
  // empty box and in the free boxes, and it never inserts anything.
  void enterMovesOnByTheKindOfTheBox_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("next");  // empty: the focus stays
    QTest::addColumn<int>("page");
    QTest::newRow("type designation, empty") << "TxtType" << "" << "TxtU" << 0;
    QTest::newRow("type designation") << "TxtType" << "Y132S-4" << "TxtU" << 0;
    QTest::newRow("pole count") << "Txtp" << "4" << "TxtP2n" << 0;
    QTest::newRow("empty pole count") << "Txtp" << "" << "" << 0;
    QTest::newRow("record number to the comment") << "TxtNo" << "12" << "Text1" << 0;
    QTest::newRow("rotor slots to the free grade text") << "TxtS2" << "32" << "TxtCailiao" << 1;
    QTest::newRow("free grade text") << "TxtCailiao" << "DR490" << "" << 1;
    QTest::newRow("resistivity into the sheet page") << "TxtTong" << "2.17" << "TxtLsuan" << 6;
  }
  void enterMovesOnByTheKindOfTheBox() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, next);
    QFETCH(int, page);
    FrmShuju* w = shown();
    QLineEdit* edit = box(qPrintable(name));
    FocusShowingPage(edit);
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    QWidget* focus = QApplication::focusWidget();
    QCOMPARE(focus ? focus->objectName() : QString(), next.isEmpty() ? name : next);
    QCOMPARE(w->tabs()->currentIndex(), page);
    QCOMPARE(edit->text(), text);
  }

  // Each unit label stands right beside its box, whatever the width of the
  // widest box of its column.
  void unitsStandBesideTheirBoxes() {
    FrmShuju* w = shown();
    int checked = 0;
    for (const DatabaseControlInfo& info : DatabaseWindowModel::Controls()) {
      if (info.unit.empty()) continue;
      w->tabs()->setCurrentIndex(info.page);
      QLineEdit* edit = w->box(QString::fromUtf8(info.control.data(), info.control.size()));
      QVERIFY(edit);
      const QRect boxRect(edit->mapTo(w, QPoint(0, 0)), edit->size());
      const QString unit = QString::fromUtf8(info.unit.data(), info.unit.size());
      int gap = INT_MAX;
      for (QLabel* label : edit->parentWidget()->findChildren<QLabel*>()) {
        if (label->text() != unit) continue;
        const QRect rect(label->mapTo(w, QPoint(0, 0)), label->size());
        if (std::abs(rect.center().y() - boxRect.center().y()) > 4 || rect.left() < boxRect.right()) continue;
        gap = std::min(gap, rect.left() - boxRect.right());
      }
      QVERIFY2(gap <= 12, qPrintable(QStringLiteral("%1: %2 px").arg(edit->objectName()).arg(gap)));
      ++checked;
    }
    QVERIFY(checked >= 20);
  }

  // Row by row on every page: each box's caption, tied to it, before it
  // and its unit right after it.
  void eachCaptionStandsBeforeItsBoxAndItsUnitAfter() {
    FrmShuju* w = shown();
    auto text = [](std::string_view t) { return QString::fromUtf8(t.data(), qsizetype(t.size())); };
    int captions = 0;
    for (const DatabaseControlInfo& info : DatabaseWindowModel::Controls()) {
      if (info.kind != InputControlKind::TextBox) continue;
      const QString name = text(info.control);
      QWidget* edit = w->control(name);
      QVERIFY2(edit, qPrintable(name));
      w->tabs()->setCurrentIndex(info.page);
      QCoreApplication::processEvents();
      CheckBoxRow(edit, text(info.caption), text(info.unit));
      if (QTest::currentTestFailed()) return;
      if (!info.caption.empty()) ++captions;
    }
    QVERIFY(captions >= 60);
  }

  void failedDeleteAndFailedStoreSayWhyAndStay() {
    seedNumbered(2);
    shown();
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(path().toUtf8().constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const QString locked = QStringLiteral("数据库文件被另一个程序锁住，请稍后再试。");

    QCOMPARE(window()->database().BusyTimeout(), 5000);  // how long the program waits
    window()->database().SetBusyTimeout(50);
    dialogs_->answers << true;
    click("Cmd1(5)");
    QCOMPARE(dialogs_->log, (QStringList{"ask: 删除了就无法恢复了，确定要删除吗？",
                                         "message: 无法删除记录：" + locked}));
    // The hourglass stood while the store waited, until the event loop ran again.
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QCoreApplication::processEvents();
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(box("TxtNo")->text(), QString("1"));
    QCOMPARE(status(), QString("记录总数为：2|现在为第1笔记录"));

    // A move whose change is kept, and 保存: neither can write.
    dialogs_->log.clear();
    QTest::keyClicks(box("TxtD1"), "21");
    dialogs_->answers << true;
    click("Cmd1(2)");
    click("Command3");
    QCOMPARE(dialogs_->log, (QStringList{"ask: 记录信息要更改吗？", "message: 无法保存记录：" + locked,
                                         "message: 无法保存记录：" + locked}));
    QCOMPARE(box("TxtNo")->text(), QString("1"));
    QCOMPARE(box("TxtD1")->text(), QString("21"));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QCOMPARE(column("编号"), (QStringList{"1", "2"}));
    QCOMPARE(column("定子直径"), (QStringList{"", ""}));
    // The edit kept in the window is stored once the file is free.
    click("Command3");
    QCOMPARE(column("定子直径"), (QStringList{"21", ""}));
  }

  void readOnlyDatabaseIsBrowsedAndSaysSoOnce() {
    seedNumbered(2);
    chmod(dir_->path().toUtf8().constData(), 0755);
    chmod(path().toUtf8().constData(), 0444);
    {
      testing::AsOrdinaryUser ordinary;
      QVERIFY(window());  // opens the store with the rights of an ordinary user
    }
    shown();
    QCOMPARE(dialogs_->log, QStringList{"message: " + QString::fromUtf8(kReadOnlyFileNotice.data(),
                                                                         qsizetype(kReadOnlyFileNotice.size()))});
    const QString refused = dialogs_->log.first();
    click("Cmd1(2)");
    QCOMPARE(box("TxtNo")->text(), QString("2"));
    QVERIFY(button("Command1")->isEnabled());  // 重算 stays available
    dialogs_->log.clear();
    dialogs_->answers << true;
    click("Cmd1(5)");
    click("Cmd1(4)");
    QTest::keyClicks(box("TxtD1"), "21");
    click("Command3");
    QCOMPARE(dialogs_->log, (QStringList{"ask: 删除了就无法恢复了，确定要删除吗？", refused, refused, refused}));
    QCOMPARE(box("TxtNo")->text(), QString("2"));
    window()->activate();  // said once only (the edit meets its question)
    QCOMPARE(dialogs_->messages(), (QStringList{refused, refused, refused}));
    chmod(path().toUtf8().constData(), 0644);
    QCOMPARE(column("编号"), (QStringList{"1", "2"}));
    QCOMPARE(column("定子直径"), (QStringList{"", ""}));
  }

  void codedColumnsShowAsOptions_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("chosen");     // option chosen, empty for none of its group
    QTest::addColumn<QStringList>("group");  // options of the group
    QTest::addColumn<QStringList>("grey");   // boxes greyed
    QTest::addColumn<QStringList>("white");  // boxes white
    const QStringList rotor{"OptZhuanlx", "OptZhuanXK", "OptZhuanpd", "OptZhuanTx(0)",
                            "OptZhuanTx(1)", "OptZhuanTx(2)", "OptZhuanyx"};
    QTest::newRow("knife rotor slot") << "转子槽形" << "6" << "OptZhuanTx(1)" << rotor
        << QStringList{"Txtr1", "Txtr2", "Txthr1", "Txtbr1", "Txtbr2"}
        << QStringList{"Txthr2", "Txthr3", "Txtbr3", "Txtbr4", "Txtb02"};
    QTest::newRow("round rotor slot") << "转子槽形" << "5" << "OptZhuanyx" << rotor
        << QStringList{"Txthr2", "Txtr1", "Txthr3"} << QStringList{"Txtr2", "Txthr0"};
    QTest::newRow("open stator slot") << "定子槽形" << "3" << "OptDingPK"
        << QStringList{"OptDinglx", "OptDingpd", "OptDingPK", "OptDingXK"}
        << QStringList{"Txtrs", "Txtbs2"} << QStringList{"Txtbs", "Txtbs1"};
    QTest::newRow("aligned ducts") << "有无通风" << "2" << "OptFengYouB"
        << QStringList{"OptFengWu", "OptFengYouB", "OptFengYouJ"} << QStringList{}
        << QStringList{"TxtNvDing", "TxtBvZhuan"};
    QTest::newRow("round double cage") << "双层槽" << "4" << "OptShuanYuan"
        << QStringList{"OptShuanDanli", "OptShuanli", "OptShuanDanYuan", "OptShuanYuan"}
        << QStringList{"Txtr1s", "Txthr2s"} << QStringList{"Txtb02s", "Txth1s"};
    QTest::newRow("priced per sheet") << "冲片价按" << "2" << "OptPianP"
        << QStringList{"OptPianZ", "OptPianP"} << QStringList{"TxtJAPianZ"}
        << QStringList{"TxtJAPianP"};
    QTest::newRow("class H") << "绝缘等级" << "4" << "OptHClass"
        << QStringList{"OptEClass", "OptBClass", "OptFClass", "OptHClass"} << QStringList{}
        << QStringList{};
    QTest::newRow("no insulation class") << "绝缘等级" << "" << ""
        << QStringList{"OptEClass", "OptBClass", "OptFClass", "OptHClass"} << QStringList{}
        << QStringList{};
    QTest::newRow("no ducts code") << "有无通风" << "" << ""
        << QStringList{"OptFengWu", "OptFengYouB", "OptFengYouJ"} << QStringList{}
        << QStringList{};
    // The shape of the record shown before stays.
    QTest::newRow("no stator shape") << "定子槽形" << "" << "OptDingpd"
        << QStringList{"OptDinglx", "OptDingpd", "OptDingPK", "OptDingXK"}
        << QStringList{"Txtrs", "Txtbs"} << QStringList{"Txtbs2"};
    QTest::newRow("unknown code") << "绕组连接" << "9" << "OptSJiao"
        << QStringList{"OptStar", "OptSJiao"} << QStringList{} << QStringList{};
  }
  void codedColumnsShowAsOptions() {
    QFETCH(QString, column);
    QFETCH(QString, code);
    QFETCH(QString, chosen);
    QFETCH(QStringList, group);
    QFETCH(QStringList, grey);
    QFETCH(QStringList, white);
    // Record 1 chooses one of everything; record 2 holds the code under test.
    const Pairs first{{"绝缘等级", "3"}, {"有无通风", "3"}, {"定子槽形", "2"}, {"转子槽形", "2"},
                      {"双层槽", "2"},   {"绕组连接", "2"}, {"冲片价按", "1"}};
    MotorDatabase db;
    QVERIFY(db.Open(path().toStdString()));
    QVERIFY(db.AddNew());
    for (const auto& [c, t] : first) db.SetValue(c, t);
    QVERIFY(db.StoreCurrent());
    QVERIFY(db.AddNew());
    db.SetValue(column.toStdString(), code.toStdString());
    QVERIFY(db.StoreCurrent());
    QVERIFY(db.Close());

    shown();
    click("Cmd1(3)");
    for (const QString& name : group) QCOMPARE(option(name.toLatin1())->isChecked(), name == chosen);
    for (const QString& name : grey) QVERIFY2(!window()->box(name)->isEnabled(), qPrintable(name));
    for (const QString& name : white) QVERIFY2(window()->box(name)->isEnabled(), qPrintable(name));
    // Showing a record changes nothing in it: the next move asks nothing.
    click("Cmd1(0)");
    QVERIFY(dialogs_->log.isEmpty());
  }

  void knifeSlotDrawingAndDoubleCageTick() {
    seed({{{"转子槽形", "6"}, {"有效", "1"}}, {{"转子槽形", "4"}, {"有效", "0"}}});
    shown();
    auto* sketch = static_cast<SketchView*>(window()->control("ImgTU"));
    QCOMPARE(sketch->sketch(), Sketch::RotorKnife);
    QWidget* frame = window()->control("FrmZhuanzipan");
    QVERIFY(!frame->isEnabled());
    QVERIFY(qobject_cast<QCheckBox*>(window()->control("CheYouXiao2"))->isChecked());
    QVERIFY(box("Txtb02s")->isEnabled());  // the double-cage page stays usable
    click("Cmd1(2)");
    QCOMPARE(sketch->sketch(), Sketch::RotorT);
    QVERIFY(frame->isEnabled());
  }

  void choosingCopperBarPresetsTheResistivityAndCountsAsAChange() {
    seed({{{"转子形式", "2"}, {"转子电阻率", "3.1"}, {"外层导体电阻率", "6.5"}},
          {{"转子形式", "1"}, {"外层导体电阻率", "5.4"}}});
    shown();
    // A stored resistivity stays whatever the construction's preset; the
    // outer cage's has a column of its own.
    QVERIFY(option("OptTongZhuan")->isChecked());
    QCOMPARE(box("TxtAl")->text(), QString("3.1"));
    QCOMPARE(box("TxtALwai")->text(), QString("6.5"));
    click("Cmd1(2)");
    QVERIFY(dialogs_->log.isEmpty());
    option("OptTongZhuan")->click();
    QCOMPARE(box("TxtAl")->text(), QString("2.17"));
    QCOMPARE(box("TxtALwai")->text(), QString("5.4"));
    QCOMPARE(window()->code("LblzhuanT"), QString("2"));
    box("TxtAl")->setText("2.2");
    option("OptTongZhuan")->click();  // chosen already: nothing runs
    QCOMPARE(box("TxtAl")->text(), QString("2.2"));
    dialogs_->answers << true;
    click("Cmd1(0)");
    QCOMPARE(dialogs_->log, QStringList{"ask: 记录信息要更改吗？"});
    QCOMPARE(column("转子形式"), (QStringList{"2", "2"}));
    QCOMPARE(column("转子电阻率"), (QStringList{"3.1", "2.17"}));
    // An edit of the outer-cage box is stored in its column alone.
    click("Cmd1(3)");
    QTest::keyClicks(box("TxtALwai"), "1");
    click("Command3");
    QCOMPARE(column("外层导体电阻率"), (QStringList{"6.5", "5.41"}));
    QCOMPARE(column("转子电阻率"), (QStringList{"3.1", "2.17"}));
  }

  void leavingForAnotherWindowAndComingBackAsksAboutAnEdit() {
    seedNumbered(3);
    shown();
    click("Cmd1(2)");
    QTest::keyClicks(box("TxtCosn"), "0.8");
    dialogs_->answers << false;
    window()->activate();
    QCOMPARE(dialogs_->log, QStringList{"ask: 记录信息要更改吗？"});
    QCOMPARE(box("TxtNo")->text(), QString("2"));  // back on its record
    QCOMPARE(box("TxtCosn")->text(), QString());
  }

  // Escape or the close box at the change question neither stores nor
  // drops the edit: whatever asked stops, and the record stays shown with
  // its edit, which a later Yes still stores.
  // Runs before any test that ends the program: once it has ended, no
  // modal box waits for an answer.
  void changeQuestionDismissedKeepsTheRecordAndItsEdit_data() {
    QTest::addColumn<QString>("leave");
    QTest::addColumn<int>("gesture");
    for (const char* leave : {"next", "first", "add", "close button", "close box", "coming back", "exit"}) {
      QTest::addRow("%s, Escape", leave) << QString(leave) << int(Gesture::Escape);
      QTest::addRow("%s, close box", leave) << QString(leave) << int(Gesture::CloseBox);
    }
  }
  void changeQuestionDismissedKeepsTheRecordAndItsEdit() {
    QFETCH(QString, leave);
    QFETCH(int, gesture);
    seed({{{"编号", "1"}, {"定子直径", "21"}}, {{"编号", "2"}, {"定子直径", "22"}}});
    MainWindow main;
    main.show();
    shown();
    click("Cmd1(2)");
    box("TxtD1")->selectAll();
    QTest::keyClicks(box("TxtD1"), "99");
    const QString statusBefore = status();
    dialogs_->realGuardedQuestions = true;
    dialogs_->answers << true;  // the exit's own question
    NextMessageBox user{Gesture(gesture)};
    if (leave == "next") click("Cmd1(2)");
    if (leave == "first") click("Cmd1(0)");
    if (leave == "add") click("Cmd1(4)");
    if (leave == "close button") click("Command2");
    if (leave == "close box") QVERIFY(!window()->close());
    if (leave == "coming back") window()->activate();
    if (leave == "exit") QVERIFY(!main.close());
    QVERIFY(user.seen);
    QCOMPARE(user.text, QString("记录信息要更改吗？"));
    QVERIFY(!user.stayedUp);
    QCOMPARE(dialogs_->log.filter("ask: ").last(), QString("ask: 记录信息要更改吗？"));
    QVERIFY(dialogs_->messages().isEmpty());
    QVERIFY(main.isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(Windows().isLoaded(window_names::kShuju));
    QVERIFY(window()->isVisible());
    QCOMPARE(box("TxtNo")->text(), QString("2"));
    QCOMPARE(box("TxtD1")->text(), QString("99"));
    QVERIFY(!window()->database().IsAdding());
    QVERIFY(button("Cmd1(5)")->isEnabled());
    QCOMPARE(status(), statusBefore);
    QCOMPARE(column("定子直径"), (QStringList{"21", "22"}));
    // Nothing was lost: Yes at the next move stores the edit.
    dialogs_->realGuardedQuestions = false;
    dialogs_->answers.clear();
    dialogs_->answers << true;
    click("Cmd1(0)");
    QCOMPARE(column("定子直径"), (QStringList{"21", "99"}));
  }

  // Leaving the program with an edit in the window asks its change question
  // after the exit question: Yes stores, No drops, and a store that fails
  // says why and keeps the program and the edit.
  void exitAsksAboutAnEdit_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("yes stores it") << true << false << QStringList{"99", "22"};
    QTest::newRow("no drops it") << false << false << QStringList{"21", "22"};
    QTest::newRow("a failed store keeps the program") << true << true << QStringList{"21", "22"};
  }
  void exitAsksAboutAnEdit() {
    QFETCH(bool, yes);
    QFETCH(bool, locked);
    QFETCH(QStringList, stored);
    seed({{{"编号", "1"}, {"定子直径", "21"}}, {{"编号", "2"}, {"定子直径", "22"}}});
    MainWindow main;
    main.show();
    shown();
    box("TxtD1")->selectAll();
    QTest::keyClicks(box("TxtD1"), "99");
    sqlite3* other = nullptr;
    if (locked) {
      QCOMPARE(sqlite3_open(path().toUtf8().constData(), &other), SQLITE_OK);
      QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
      window()->database().SetBusyTimeout(50);
    }
    dialogs_->answers << true << yes;
    QCOMPARE(main.close(), !locked);
    if (other) {
      sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(other);
    }
    QStringList asked{"ask:     谢谢您的使用！！真的要关闭程序吗?", "ask: 记录信息要更改吗？"};
    if (locked) asked << "message: 无法保存记录：数据库文件被另一个程序锁住，请稍后再试。";
    QCOMPARE(dialogs_->log, asked);
    QCOMPARE(column("定子直径"), stored);
    QCOMPARE(main.isVisible(), locked);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(Windows().isLoaded(window_names::kShuju), locked);
    if (!locked) return;
    // The edit is still there and goes in once the file is free.
    QVERIFY(window()->isVisible());
    QCOMPARE(box("TxtD1")->text(), QString("99"));
    dialogs_->answers << true << true;
    QVERIFY(main.close());
    QCOMPARE(column("定子直径"), (QStringList{"99", "22"}));
  }

  void queryFindsByConditionAndSaysWhenNothingMatches() {
    seed({{{"编号", "1"}, {"输出功率", "5500"}, {"电机极数", "4"}},
          {{"编号", "2"}, {"输出功率", "5500"}, {"电机极数", "2"}},
          {{"编号", "3"}, {"输出功率", "5500"}, {"电机极数", "4"}, {"电机型号", "Y'132"}},
          {{"编号", "4"}, {"输出功率", "5500.0"}, {"电机极数", "4"}}});
    shown();
    click("Cmd1(6)");
    auto* query = Windows().window<FrmChaXun>(window_names::kChaXun);
    QVERIFY(query && query->isVisible());
    QCOMPARE(query->windowTitle(), QString("按条件查询"));
    QVERIFY(query->check(2)->isChecked() && query->check(6)->isChecked());
    QVERIFY(!query->check(0)->isChecked());
    QTest::keyClicks(query->text(2), "5500");
    QTest::keyClicks(query->text(6), "4");
    // The 编号 row takes digits only; the type row takes any key.
    QTest::keyClicks(query->text(0), "1.a");
    QCOMPARE(query->text(0)->text(), QString("1"));

    const struct {
      int button;
      const char* number;
      bool noMatch;
    } steps[] = {{0, "1", false}, {2, "3", false}, {2, "3", true}, {1, "1", false},
                 {1, "1", true},  {3, "3", false}};
    for (const auto& step : steps) {
      dialogs_->log.clear();
      query->Cmd1_Click(step.button);
      QCOMPARE(box("TxtNo")->text(), QString::fromLatin1(step.number));
      QCOMPARE(dialogs_->log, step.noMatch ? QStringList{"message: 没有符合的数据!"} : QStringList{});
    }
    // A quote mark is searched for as itself.
    query->check(2)->setChecked(false);
    query->check(6)->setChecked(false);
    query->check(1)->setChecked(true);
    QTest::keyClicks(query->text(1), "Y'132");
    query->Cmd1_Click(0);
    QCOMPARE(box("TxtNo")->text(), QString("3"));
    // Nothing ticked: nothing happens.
    query->check(1)->setChecked(false);
    dialogs_->log.clear();
    query->Cmd1_Click(3);
    QCOMPARE(box("TxtNo")->text(), QString("3"));
    QVERIFY(dialogs_->log.isEmpty());
  }

  void queryLoadsTheClosedDatabaseWindowHidden() {
    seedNumbered(2);
    shown();
    click("Cmd1(6)");
    auto* query = Windows().window<FrmChaXun>(window_names::kChaXun);
    QTest::keyClicks(box("TxtD1"), "30");
    click("Command2");
    dialogs_->log.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Windows().isLoaded(window_names::kShuju));
    query->check(2)->setChecked(false);
    query->check(6)->setChecked(false);
    query->check(0)->setChecked(true);
    QTest::keyClicks(query->text(0), "2");
    query->Cmd1_Click(0);
    QVERIFY(Windows().isLoaded(window_names::kShuju));
    QVERIFY(!window()->isVisible());
    QCOMPARE(box("TxtNo")->text(), QString("2"));
    QCOMPARE(column("定子直径"), (QStringList{"", ""}));  // the unasked edit was dropped at close
  }

  void helpButtonOpensTheHelpWhoseContentsListTheDatabase() {
    SetProgramFolderForTests(QStringLiteral(MERIVANT_TEST_DATA "/../../help"));
    shown();
    click("Command7");
    HelpWindow* help = OpenHelpWindow();
    SetProgramFolderForTests({});
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->currentTopic(), QString("contents"));
    QVERIFY(help->page()->toHtml().contains(QStringLiteral("href=\"#database\"")));
    help->showTopic(QStringLiteral("database"));
    QCOMPARE(help->currentTopic(), QString("database"));
  }
};

QTEST_MAIN(FrmShujuTest)
#include "frm_shuju_test.moc"
