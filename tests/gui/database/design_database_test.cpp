// Between the design windows and the database window: 存到数据库(&U) after a
// manual design, and 重算(&N), which loads a stored design back into the
// input window and the design-data window. The database is a fresh one in a
// temporary folder; the sheet files live there too.

#include "../../core/winding/baseline_motor.h"
#include "database/design_transfer.h"
#include "database/motor_database.h"
#include "model/number_text.h"
#include "winding/design_session.h"
#include "winding/design_settings_rules.h"
#include "winding/design_sheet.h"
#include "winding/prepare_input.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include "../../core/database/ordinary_user.h"
#include "../../core/database/record_reproduction.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "../shell/message_box_gestures.h"
#include "../winding/design_windows_fixture.h"
#include "gui/database/frm_shuju.h"
#include "gui/shell/main_window.h"
#include "gui/shell/window_registry.h"
#include "gui/tools/frm_duan.h"
#include "gui/tools/tool_windows.h"
#include "gui/winding/design_context.h"
#include "gui/winding/frm_in_data.h"
#include "gui/winding/frm_you.h"
#include "gui/winding/result_picture.h"

using namespace merivant;
using namespace merivant::gui;

// Each test slot starts from init's fresh temporary folder, an empty database and the design
// windows showing the baseline motor, and cleanup takes all of that down again. The tests drive
// the windows through the fixture, which provides the windows, the session and the scripted
// dialogs_. In dialogs_, inputs and answers are queues that the next prompts and questions
// consume, and log records each message and question as "message: …" or "ask: …".
class DesignDatabaseTest : public QObject, DesignWindowsFixture<> {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;

  // The database file sits inside the temporary folder, so dir_ must already be set by init before
  // anything calls this.
  std::string path() const { return DatabasePathIn(dir_->path().toStdString()); }
  // Looks the design-data window up by its registry name. The result can be null when that window
  // is not loaded, which is why design() tests it before using it.
  FrmYou* you() { return Windows().window<FrmYou>(window_names::kYou); }
  // Command buttons are found by their object names, for example Command1 for 设计, Command3 for 校算,
  // CmdST for 开始计算 and CmdShuJu for 存到数据库.
  QAbstractButton* youButton(const char* name) { return you()->commandButton(QString::fromLatin1(name)); }
  QString inputText(const char* name) { return InputWindow()->box(name)->text(); }
  // Reads the checked state of a radio or check control in the input window, found by its object
  // name.
  bool inputChecked(const char* name) {
    return qobject_cast<QAbstractButton*>(InputWindow()->control(name))->isChecked();
  }
  // Deletes any objects whose deleteLater is still pending, so that the isLoaded and visibility
  // checks that follow see a closed window as unloaded.
  void unloadPending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // "下一步(&N)", then "设计(&S)" at 12 cm and 15500 Gs.
  void design() {
    // Runs 下一步 on the input window. This prepares the input and opens the design-data window.
    InputWindow()->Cmdok_Click();
    QVERIFY(you() && you()->isVisible());
    you()->box("TxtLsuan")->setText("12");
    you()->tabs()->setCurrentIndex(1);
    // The answer is queued before the click because 设计 asks for the flux density in a prompt that
    // takes the next queued input.
    dialogs_->inputs << "15500";
    youButton("Command1")->click();
    // A nonzero turns count shows that the design really ran, rather than stopping at its prompt.
    QVERIFY(Session().state.winding.TurnsPerPhase != 0);
    // The log is emptied so that later checks see only the messages of their own steps.
    dialogs_->log.clear();
  }

  // Opens a connection of its own on every call, so the result is what is stored on disk at that
  // moment. If the file cannot be opened, the result is empty.
  std::vector<MotorDesignRecord> records() {
    std::vector<MotorDesignRecord> all;
    MotorDatabase db;
    if (!db.Open(path())) return all;
    // MoveFirst starts the walk and MoveNext advances it. HasCurrent ends the loop on an empty
    // table or after the last record.
    for (bool more = bool(db.MoveFirst()); more && db.HasCurrent(); more = bool(db.MoveNext()))
      all.push_back(db.Current());
    return all;
  }
  // Adds one record straight to the file, without going through any window. A failing QVERIFY here
  // returns only from this helper, not from the test slot that called it.
  void store(const MotorDesignRecord& record) {
    MotorDatabase db;
    QVERIFY(db.Open(path()));
    QVERIFY(db.AddNew());
    QVERIFY(db.SetRecord(record));
    QVERIFY(db.StoreCurrent());
  }

  // ---- every road ends in the message, or in a record that reproduces its sheet

  // 设计 at 15500 Gs, 校算 with the winding of the design before, or 开始计算
  // from 10 to 11 cm, each from its own tab, the answers given.
  void command(const char* which, QStringList answers = {}) {
    // Emptying the log first means that, after the call, dialogs_->log holds only what this one
    // command said.
    dialogs_->log.clear();
    const std::string_view name(which);
    // 开始计算 runs from tab 0 over stack lengths 10 to 11 cm. Its prompts, such as the pitch or the
    // distribution factor, take their answers from the list queued before the click.
    if (name == "开始计算") {
      you()->tabs()->setCurrentIndex(0);
      you()->box("TxtL1")->setText("10");
      you()->box("TxtL2")->setText("11");
      dialogs_->inputs << answers;
      youButton("CmdST")->click();
      return;
    }
    you()->tabs()->setCurrentIndex(1);
    if (name == "设计") {
      dialogs_->inputs << "15500";
      youButton("Command1")->click();
    } else {
      // 校算 reads its wire diameter and turns per slot from the boxes. The boxes are filled here
      // from the winding held in the session at the time of the call, so on a road that ended the
      // design these values still come from the earlier winding.
      const WindingDesign& w = Session().state.winding;
      // WriteBackSingle gives the text form of the single-precision diameter, so the box holds the
      // value the session holds.
      you()->box("TxtDmsuan")->setText(QString::fromStdString(WriteBackSingle(w.WireDiameter)));
      you()->box("TxtZasuan")->setText(QString::number(w.TurnsPerSlot));
      youButton("Command3")->click();
    }
  }
  // 管理, then 重算 of the record the database window shows first.
  void recalculateFirstRecord(const std::function<void()>& edit = {}) {
    // Opens the database window (管理). The optional edit is made in that window before its Command1
    // (重算) is clicked, and the test then requires the input window to be visible.
    QVERIFY(Windows().show(window_names::kShuju));
    if (edit) edit();
    DatabaseWindow()->button("Command1")->click();
    unloadPending();
    QVERIFY(InputWindow()->isVisible());
  }
  // Clicks 存到数据库 and requires exactly one message, which must start with 保存成功. The whole log is
  // printed when that check fails.
  void saveDesign() {
    dialogs_->log.clear();
    youButton("CmdShuJu")->click();
    unloadPending();
    QVERIFY2(dialogs_->log.size() == 1 && dialogs_->log[0].startsWith("message: 保存成功"),
             qPrintable(dialogs_->log.join('\n')));
  }

  // The end-ring tool: 提取 from the input, an outer diameter of 16, 试算
  // into the input window.
  void ringTrial() {
    // The tool windows are registered first, so that the end-ring window can be looked up by its
    // name.
    RegisterToolWindows();
    auto* ring = Windows().window<FrmDuan>(window_names::kDuan);
    QVERIFY(ring);
    // Command2 is 提取, which takes its values from the input. Command4 is 试算, which writes its
    // result into the input window; the roads then find TxtDre showing 16 there.
    ring->Command2_Click();
    ring->model().SetText("TxtDre", "16");
    ring->Command4_Click();
  }

  // A road is one sequence of gestures in the windows.
  struct Road {
    const char* name;
    std::function<void()> walk;  // ends with the command that counts
    // When made is empty, the road must end in the "input data changed" message and store nothing.
    // When it is set, the records the road stores must reproduce their sheets by running that
    // command.
    std::optional<testing::RecordCommand> made;  // none: the message, nothing stored
    std::function<void()> setup = {};            // records there before the road
  };
  // Builds a fresh list on each call. Both the _data slot and the test slot call it and pick a
  // road by its index, so the order of the list must stay the same from one call to the next.
  std::vector<Road> roads() {
    using testing::MadeBy;
    // 设计 with 15500 Gs as its only prompt answer, and no performance point.
    const testing::RecordCommand designed{MadeBy::Design, {"15500"}, {}};
    std::vector<Road> all;
    // Motor B designed while motor A lies in the database; 重算 of A puts A
    // into the input window, the design-data window still open behind it.
    for (const char* c : {"设计", "校算", "开始计算"}) {
      // Motor A is the baseline motor, stored as record 1. Motor B differs from it in type and in
      // D1 (22), and B is designed in the windows.
      all.push_back({c, [this, c] {
                       DesignSession a;
                       testing::FillBaselineMotor(a.input);
                       LoadDesignSettings(a);
                       store(RecordFromDesign(a, "1", "motor A's sheet"));
                       InputWindow()->box("TxtType")->setText("Y132M-4");
                       InputWindow()->box("TxtD1")->setText("22");
                       design();
                       recalculateFirstRecord();
                       // After 重算 the input window shows A's D1 of 21. That is the baseline value,
                       // as the saved record in saveAddsTheDesignNumberedAfterTheRecordsThere also
                       // shows.
                       QCOMPARE(inputText("TxtD1"), QString("21"));
                       command(c);
                     },
                     std::nullopt});
    }
    // An edit of the shown record not stored, then 重算.
    for (const char* c : {"设计", "校算"}) {
      // The design is stored as record 1. Its D1 is then changed to 22 in the database window
      // without being saved, and 重算 carries that edit into the input window.
      all.push_back({c, [this, c] {
                       design();
                       saveDesign();
                       recalculateFirstRecord([] {
                         DatabaseWindow()->box("TxtD1")->clear();
                         QTest::keyClicks(DatabaseWindow()->box("TxtD1"), "22");
                       });
                       QCOMPARE(inputText("TxtD1"), QString("22"));
                       command(c);
                     },
                     std::nullopt});
    }
    // The trial writes TxtDre into the input window, and 设计 afterwards must give the "input
    // changed" message.
    all.push_back({"end-ring 试算", [this] {
                     design();
                     ringTrial();
                     QCOMPARE(inputText("TxtDre"), QString("16"));
                     command("设计");
                   },
                   std::nullopt});
    // Ticking 本页有效 (CheYouXiao2) sets doubleCage on the session input, and then 设计 runs without a
    // new 下一步.
    all.push_back({"本页有效 ticked, its boxes empty", [this] {
                     design();
                     QVERIFY(Windows().show(window_names::kInData));
                     qobject_cast<QAbstractButton*>(InputWindow()->control("CheYouXiao2"))->click();
                     QVERIFY(Session().input.doubleCage);
                     command("设计");
                   },
                   std::nullopt});
    // Command2 on the input window is 打开数据库. Its question is answered Yes, and the input window is
    // then unloaded.
    all.push_back({"打开数据库 on the input window", [this] {
                     design();
                     QVERIFY(Windows().show(window_names::kInData));
                     dialogs_->answers << true;  // its fields may go
                     InputWindow()->Command2_Click();
                     unloadPending();
                     QVERIFY(!Windows().isLoaded(window_names::kInData));
                     command("设计");
                   },
                   std::nullopt});
    // 下一步 is refused at D1 = 0, but the frequency of 60 has already reached the rated values by
    // then. Typing both boxes back to 50 and 21 without a new 下一步 must still count as changed
    // input.
    all.push_back({"下一步 refused, the boxes typed back", [this] {
                     design();
                     QVERIFY(Windows().show(window_names::kInData));
                     InputWindow()->box("Txtf")->setText("60");
                     InputWindow()->box("TxtD1")->setText("0");
                     dialogs_->log.clear();
                     InputWindow()->Cmdok_Click();
                     QCOMPARE(dialogs_->log.size(), 1);  // refused at D1
                     QCOMPARE(Session().state.rated.Frequency, int16_t(60));
                     InputWindow()->box("Txtf")->setText("50");
                     InputWindow()->box("TxtD1")->setText("21");
                     command("设计");
                   },
                   std::nullopt});
    // The roads that keep working.
    all.push_back({"设计, 设计计算单, 管理, back, 存到数据库", [this] {
                     design();
                     youButton("CmdOK")->click();
                     QVERIFY(Windows().show(window_names::kShuju));
                     you()->showNormal();
                   },
                   designed});
    // 存到数据库, then 重算 of that same record, then goOn and 设计计算单.
    all.push_back({"存到数据库, 重算 of it, 下一步, 设计计算单", [this] {
                     design();
                     saveDesign();
                     recalculateFirstRecord();
                     dialogs_->log.clear();
                     QVERIFY(goOn());
                     dialogs_->log.clear();
                     youButton("CmdOK")->click();
                   },
                   designed});
    // Turning the tabs and minimising the window must leave the design in use.
    all.push_back({"pages turned, minimised and restored", [this] {
                     design();
                     you()->tabs()->setCurrentIndex(0);
                     you()->tabs()->setCurrentIndex(1);
                     you()->showMinimized();
                     you()->showNormal();
                   },
                   designed});
    // Another motor's tab-1 entry and design, then 重算 of a record and 下一步
    // with the design-data window still on its tab 1: nothing of the other
    // motor's state reaches the record.
    for (const char* c : {"设计", "校算", "开始计算"}) {
      // Motor B is prepared with P2n 1100 and cos 0.7, and designed at 17000 Gs without any
      // message. Then 重算 loads the record that setup stored, and after goOn the design-data window
      // must still be on tab 1.
      all.push_back({c, [this, c] {
                       InputWindow()->box("TxtP2n")->setText("1100");
                       InputWindow()->box("TxtCosn")->setText("0.7");
                       QVERIFY(goOn());
                       you()->box("TxtLsuan")->setText("12");
                       you()->tabs()->setCurrentIndex(1);
                       dialogs_->inputs << "17000";
                       youButton("Command1")->click();
                       QVERIFY2(dialogs_->messages().isEmpty(), qPrintable(dialogs_->log.join('\n')));
                       recalculateFirstRecord();
                       dialogs_->log.clear();
                       QVERIFY(goOn());
                       QCOMPARE(you()->tabs()->currentIndex(), 1);
                       dialogs_->log.clear();
                       // 设计 queues its flux density of 15500 here. 校算 clicks Command3 directly, so
                       // it checks with the 1.42 mm and 43 turns that the record put in the boxes,
                       // not with B's winding as command() would.
                       if (std::string_view(c) == "设计") {
                         dialogs_->inputs << "15500";
                         youButton("Command1")->click();
                       } else if (std::string_view(c) == "校算") {
                         youButton("Command3")->click();
                       } else {
                         you()->tabs()->setCurrentIndex(0);
                         you()->box("TxtL1")->setText("10");
                         you()->box("TxtL2")->setText("11");
                         youButton("CmdST")->click();
                         // showNormal brings the design-data window back for the steps that
                         // follow. Other steps in this file do the same after 开始计算.
                         you()->showNormal();
                       }
                     },
                     testing::RecordCommand{std::string_view(c) == "设计"     ? MadeBy::Design
                                            : std::string_view(c) == "校算" ? MadeBy::Check
                                                                            : MadeBy::Search,
                                            std::string_view(c) == "设计" ? std::vector<std::string>{"15500"}
                                                                          : std::vector<std::string>{},
                                            {}},
                     [this] {
                       // Setup runs before the road and before the records are counted, so this
                       // record is not one of those the road must reproduce.
                       DesignSession a;
                       testing::FillBaselineMotor(a.input);
                       QCOMPARE(PrepareDesignInput(a).status, PrepareStatus::Accepted);
                       LoadDesignSettings(a);
                       a.settings.SetText("TxtLsuan", "12");
                       a.settings.SetText("TxtDmsuan", "1.42");
                       a.settings.SetText("TxtZasuan", "43");
                       store(RecordFromDesign(a, "1", "sheet of the motor recalculated"));
                     }});
    }
    // 校算 with the winding the design has just computed, so the check must reproduce a design
    // stored by 校算.
    all.push_back({"校算 of the design", [this] {
                     design();
                     command("校算");
                   },
                   testing::RecordCommand{MadeBy::Check, {}, {}}});
    // Command4 is 性能; its power point is 4000 W, taken from the queued input. Command2 is 曲线. The
    // record must reproduce with that same point answer.
    all.push_back({"开始计算, 性能, 曲线", [this] {
                     design();
                     command("开始计算");
                     dialogs_->inputs << "4000";
                     youButton("Command4")->click();
                     youButton("Command2")->click();
                   },
                   testing::RecordCommand{MadeBy::Search, {}, {"4000"}}});
    // OptShuanDie selects the double-layer winding. With 7 in the pitch box, the pitch prompt is
    // answered 8, and the box must show 8 afterwards.
    all.push_back({"开始计算 of a double-layer winding, pitch box 7, answered 8", [this] {
                     design();
                     you()->tabs()->setCurrentIndex(0);
                     qobject_cast<QAbstractButton*>(you()->control("OptShuanDie"))->click();
                     you()->box("TxtKp1")->setText("7");
                     command("开始计算", {"8"});
                     QCOMPARE(you()->box("TxtKp1")->text(), QString("8"));
                   },
                   testing::RecordCommand{MadeBy::Search, {"8"}, {}}});
    return all;
  }

 private Q_SLOTS:
  // Each slot gets its own temporary folder and an empty database. The database folder is set
  // before the windows open, and the baseline motor is shown last.
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(CreateEmptyDatabase(path()));
    SetDatabaseFolder(dir_->path());
    openDesignWindows(dir_->path());
    RegisterDatabaseWindows();
    QVERIFY(showBaselineMotor());
  }

  // Undoes init in reverse order. The database folder is cleared before the temporary folder is
  // deleted, so it never names a folder that no longer exists.
  void cleanup() {
    closeDesignWindows();
    SetDatabaseFolder({});
    dir_.reset();
  }

  // Saving before any design shows only the "no design" message and never loads the database
  // window. goBack then returns to the input window before the real design is made.
  void saveAddsTheDesignNumberedAfterTheRecordsThere() {
    InputWindow()->Cmdok_Click();
    youButton("CmdShuJu")->click();  // no design yet: nothing but the message
    QCOMPARE(dialogs_->log, QStringList{"message: 当前的输入没有设计结果，请先设计、校算或优化。"});
    dialogs_->log.clear();
    QVERIFY(!Windows().isLoaded(window_names::kShuju));
    you()->goBack();
    unloadPending();

    design();
    youButton("CmdShuJu")->click();
    // The first save into an empty database is numbered 1. After that save the database window is
    // unloaded.
    QCOMPARE(dialogs_->log, QStringList{"message: 保存成功，编号为1"});
    unloadPending();
    QVERIFY(!Windows().isLoaded(window_names::kShuju));
    auto saved = records();
    QCOMPARE(int(saved.size()), 1);
    QCOMPARE(saved[0].Value("编号"), std::string("1"));
    QCOMPARE(saved[0].Value("定子直径"), std::string("21"));
    QCOMPARE(saved[0].Value("Lsuan"), std::string("12"));
    // The stored sheet is exactly the joined sheet of the session, and it must not be empty.
    QCOMPARE(saved[0].Value("设计计算单"), JoinDesignSheet(Session()).value());
    QVERIFY(!saved[0].Value("设计计算单").empty());

    // Saved again while the database window shows a record with an edit:
    // the question comes first, and the window closes afterwards.
    dialogs_->log.clear();
    QVERIFY(Windows().show(window_names::kShuju));
    // keyClicks appends to the text, so the type shown becomes Y132S-4-2.
    QTest::keyClicks(DatabaseWindow()->box("TxtType"), "-2");
    youButton("CmdShuJu")->click();
    // No answer is queued for the change question, so record 1 keeps its type and the new design
    // is stored as number 2.
    QCOMPARE(dialogs_->log,
             (QStringList{"ask: 记录信息要更改吗？", "message: 保存成功，编号为2"}));
    unloadPending();
    QVERIFY(!Windows().isLoaded(window_names::kShuju));
    saved = records();
    QCOMPARE(int(saved.size()), 2);
    QCOMPARE(saved[0].Value("电机型号"), std::string("Y132S-4"));  // answered No
    QCOMPARE(saved[1].Value("编号"), std::string("2"));
  }

  // An edit in the database window that cannot be written because another connection holds the
  // write lock.
  void saveWithAnEditThatCannotBeWrittenAsksOnceAndKeepsIt() {
    design();
    youButton("CmdShuJu")->click();
    unloadPending();
    dialogs_->log.clear();
    QVERIFY(Windows().show(window_names::kShuju));
    // A busy timeout of 0 makes the locked write fail at once instead of waiting for the lock.
    DatabaseWindow()->database().SetBusyTimeout(0);
    QTest::keyClicks(DatabaseWindow()->box("TxtType"), "-2");
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(path().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the reserved write lock on this second connection and keeps it until
    // the ROLLBACK below.
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Yes to the change question, so the save tries to write the edit and reports the lock.
    dialogs_->answers << true;
    youButton("CmdShuJu")->click();
    QCOMPARE(dialogs_->log,
             (QStringList{"ask: 记录信息要更改吗？",
                          "message: 无法保存记录：数据库文件被另一个程序锁住，请稍后再试。",
                          "message: 保存失败，请与作者联系。"}));
    unloadPending();
    // The window stays, with the edit; nothing was written.
    QVERIFY(Windows().isLoaded(window_names::kShuju));
    QVERIFY(DatabaseWindow()->isVisible());
    QCOMPARE(DatabaseWindow()->box("TxtType")->text(), QString("Y132S-4-2"));
    // Releases the lock, so that records() can read the file and 保存 can write it.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    auto saved = records();
    QCOMPARE(int(saved.size()), 1);
    QCOMPARE(saved[0].Value("电机型号"), std::string("Y132S-4"));
    // Once the file is free the edit is stored by 保存.
    DatabaseWindow()->Command3_Click();
    QCOMPARE(records()[0].Value("电机型号"), std::string("Y132S-4-2"));
  }

  // Escape or the close box at the change question stops the save: nothing
  // is stored, nothing said, and the window keeps its record and the edit.
  void saveWithTheChangeQuestionDismissedStopsQuietly_data() {
    // The gesture is stored as an int, because that is the type of the column QFETCH reads.
    QTest::addColumn<int>("gesture");
    QTest::newRow("Escape") << int(Gesture::Escape);
    QTest::newRow("close box") << int(Gesture::CloseBox);
  }
  void saveWithTheChangeQuestionDismissedStopsQuietly() {
    QFETCH(int, gesture);
    design();
    youButton("CmdShuJu")->click();
    unloadPending();
    dialogs_->log.clear();
    QVERIFY(Windows().show(window_names::kShuju));
    QTest::keyClicks(DatabaseWindow()->box("TxtType"), "-2");
    // The question now appears as a real message box. NextMessageBox dismisses it with the
    // gesture, and afterwards reports whether the box was seen and whether it stayed up.
    dialogs_->realGuardedQuestions = true;
    NextMessageBox user{Gesture(gesture)};
    youButton("CmdShuJu")->click();
    QVERIFY(user.seen);
    QVERIFY(!user.stayedUp);
    // Dismissing the question logs only the question itself. No message follows.
    QCOMPARE(dialogs_->log, QStringList{"ask: 记录信息要更改吗？"});
    unloadPending();
    QVERIFY(Windows().isLoaded(window_names::kShuju));
    QVERIFY(DatabaseWindow()->isVisible());
    QCOMPARE(DatabaseWindow()->box("TxtType")->text(), QString("Y132S-4-2"));
    const auto saved = records();
    QCOMPARE(int(saved.size()), 1);
    QCOMPARE(saved[0].Value("电机型号"), std::string("Y132S-4"));
  }

  // The file is made read-only, 0444, inside a writable folder, 0755.
  void saveIntoAReadOnlyDatabaseSaysWhy() {
    design();
    chmod(dir_->path().toUtf8().constData(), 0755);
    chmod(path().c_str(), 0444);
    {
      // The database window is loaded while this object lives, so it opens the file with an
      // ordinary user's rights.
      testing::AsOrdinaryUser ordinary;
      QVERIFY(DatabaseWindow());  // loaded hidden with an ordinary user's rights
    }
    youButton("CmdShuJu")->click();
    QCOMPARE(dialogs_->log,
             (QStringList{"message: 数据库文件是只读的：可以浏览设计、调出设计重算，但不能保存。",
                          "message: 保存失败，请与作者联系。"}));
    unloadPending();
    QVERIFY(!Windows().isLoaded(window_names::kShuju));
    // Write permission is given back before the records are read.
    chmod(path().c_str(), 0644);
    QVERIFY(records().empty());
  }

  // The file is removed before the design. The save then gives two messages, the first naming the
  // missing file, and it does not create the file again.
  void saveWithoutADatabaseFileFails() {
    QVERIFY(QFile::remove(QString::fromStdString(path())));
    design();
    youButton("CmdShuJu")->click();
    QCOMPARE(dialogs_->messages().size(), 2);
    QVERIFY(dialogs_->messages()[0].contains(QStringLiteral("没有找到数据库文件")));
    QCOMPARE(dialogs_->messages()[1], QString("message: 保存失败，请与作者联系。"));
    unloadPending();
    QVERIFY(!Windows().isLoaded(window_names::kShuju));
    QVERIFY(!QFile::exists(QString::fromStdString(path())));
  }

  void recalculationLoadsTheShownDesignIntoTheDesignWindows() {
    // A copper-bar, class H, delta-connected design with its own limits.
    DesignSession stored;
    testing::FillBaselineMotor(stored.input);
    stored.input.rotorConstruction = RotorConstruction::CopperBar;
    stored.input.SetText("TxtAl", "3.1");
    stored.input.insulation = InsulationClass::ClassH;
    stored.input.grade = "DW540-50";
    SelectConnection(stored, WindingConnection::Delta);
    SelectWindingType(stored, WindingType::SingleLayerCrossed);
    SelectPhaseBelt(stored, PhaseBelt::SixtyDegreeBelt);
    SelectWireKind(stored, WireKind::Enamelled);
    SelectLaminationPrice(stored, LaminationPriceBasis::ByWeight);
    stored.settings.SetText("TxtIst", "95");
    stored.settings.SetText("TxtLsuan", "11");
    store(RecordFromDesign(stored, "1", "sheet"));
    // The design-data window is open with the defaults of the baseline motor.
    InputWindow()->Cmdok_Click();
    // 47 is the TxtIst default the baseline motor shows. It changes to 95 only if the stored
    // settings are loaded.
    QCOMPARE(you()->box("TxtIst")->text(), QString("47"));

    QVERIFY(Windows().show(window_names::kShuju));
    FrmShuju* shuju = DatabaseWindow();
    // An edit not stored goes into the design; the question at the unload
    // keeps it out of the record.
    shuju->box("TxtD1")->clear();
    QTest::keyClicks(shuju->box("TxtD1"), "22");
    shuju->button("Command1")->click();
    QCOMPARE(dialogs_->log, QStringList{"ask: 记录信息要更改吗？"});
    unloadPending();
    QVERIFY(!Windows().isLoaded(window_names::kShuju));
    QCOMPARE(records()[0].Value("定子直径"), std::string("21"));

    QVERIFY(InputWindow()->isVisible());
    QCOMPARE(inputText("TxtD1"), QString("22"));
    QCOMPARE(inputText("TxtAl"), QString("3.1"));
    QVERIFY(inputChecked("OptTongZhuan"));
    QVERIFY(inputChecked("OptHClass"));
    QCOMPARE(qobject_cast<QComboBox*>(InputWindow()->control("CmbCL"))->currentText(),
             QString("DW540-50"));
    QCOMPARE(you()->box("TxtIst")->text(), QString("95"));
    QCOMPARE(you()->box("TxtLsuan")->text(), QString("11"));
    QVERIFY(qobject_cast<QRadioButton*>(you()->control("OptSJiao"))->isChecked());

    // 下一步(&N) shows the stored settings: the defaults do not run again.
    dialogs_->log.clear();
    // A second 下一步 asks nothing and keeps 95, which shows that the defaults did not overwrite the
    // stored settings.
    InputWindow()->Cmdok_Click();
    QVERIFY2(dialogs_->log.isEmpty(), qPrintable(dialogs_->log.join('\n')));
    QVERIFY(you()->isVisible());
    QCOMPARE(you()->box("TxtIst")->text(), QString("95"));
  }

  // The road of a new user: input, 下一步, 设计, 自动, 性能, 曲线, 存到数据库,
  // 重算, 下一步, 校算. The searched design is the one stored and checked.
  // With MERIVANT_SHOT_DIR set, each step's window is saved there as a PNG.
  void theRoadAfterASearchStoresAndChecksTheSearchedDesign() {
    // When MERIVANT_SHOT_DIR is unset, grab does nothing.
    const QString shots = qEnvironmentVariable("MERIVANT_SHOT_DIR");
    int shot = 0;
    // The events are processed first so that the window is painted before it is grabbed. Files are
    // numbered with two digits, for example road_01_input.png. A failing QVERIFY returns only from
    // this lambda.
    auto grab = [&](QWidget* w, const char* step) {
      if (shots.isEmpty() || !w) return;
      QCoreApplication::processEvents();
      QVERIFY(w->grab().save(QStringLiteral("%1/road_%2_%3.png").arg(shots).arg(++shot, 2, 10, QChar('0')).arg(step)));
    };
    grab(InputWindow(), "input");
    design();
    grab(you(), "design");

    you()->tabs()->setCurrentIndex(0);
    you()->box("TxtL1")->setText("10");
    you()->box("TxtL2")->setText("11");
    youButton("CmdST")->click();
    QCOMPARE(dialogs_->messages(), QStringList{"message: 优化设计完毕，请您查看结果！"});
    const BestCandidate best = Session().state.best;
    // A best stack length other than 12 cm shows that the search chose a different length from the
    // one the manual design used.
    QVERIFY(best.BestStackLength != 12.0f);
    you()->showNormal();
    grab(you(), "search");
    you()->tabs()->setCurrentIndex(1);
    // After the search, tab 1 shows the best candidate, written with the same WriteBackSingle form
    // that the record columns use.
    QCOMPARE(you()->box("TxtLsuan")->text(), QString::fromStdString(WriteBackSingle(best.BestStackLength)));
    QCOMPARE(you()->box("TxtZasuan")->text(), QString::number(best.BestTurnsPerSlot));
    QCOMPARE(you()->box("TxtDmsuan")->text(), QString::fromStdString(WriteBackSingle(best.BestWireDiameter)));
    grab(you(), "search_tab1");

    dialogs_->log.clear();
    dialogs_->inputs << "4000";
    youButton("Command4")->click();
    QVERIFY(dialogs_->messages().isEmpty());
    grab(you(), "point");
    youButton("Command2")->click();
    QVERIFY(dialogs_->messages().isEmpty());
    grab(you(), "curves");

    youButton("CmdShuJu")->click();
    QCOMPARE(dialogs_->messages(), QStringList{"message: 保存成功，编号为1"});
    unloadPending();
    const std::vector<MotorDesignRecord> saved = records();
    QCOMPARE(int(saved.size()), 1);
    // Each record column has to match the best candidate exactly as text.
    QCOMPARE(saved[0].Value("Lsuan"), WriteBackSingle(best.BestStackLength));
    QCOMPARE(saved[0].Value("Zasuan"), std::to_string(best.BestTurnsPerSlot));
    QCOMPARE(saved[0].Value("Dmsuan"), WriteBackSingle(best.BestWireDiameter));

    // 重算 of the stored record, 下一步, then 校算 from the boxes it filled.
    QVERIFY(Windows().show(window_names::kShuju));
    grab(DatabaseWindow(), "database");
    DatabaseWindow()->button("Command1")->click();
    unloadPending();
    QVERIFY(InputWindow()->isVisible());
    dialogs_->log.clear();
    InputWindow()->Cmdok_Click();
    QVERIFY(you()->isVisible());
    you()->tabs()->setCurrentIndex(1);
    youButton("Command3")->click();
    QVERIFY2(dialogs_->messages().isEmpty(), qPrintable(dialogs_->log.join('\n')));
    const WindingDesign& w = Session().state.winding;
    // 校算 from the boxes that 重算 filled must give back the best values exactly, which shows the
    // values went through the record without loss.
    QCOMPARE(w.StackLength, best.BestStackLength);
    QCOMPARE(w.TurnsPerSlot, best.BestTurnsPerSlot);
    QCOMPARE(w.WireDiameter, best.BestWireDiameter);
    grab(you(), "check");
  }

  // What ends the design in use, each followed by the four commands that act
  // on it: every one says there is no design and changes nothing, so no
  // record pairs boxes with the sheet of another motor.
  void withoutADesignInUseNothingIsShownStoredOrComputed_data() {
    // Five ways to end the design in use; each row runs the same four commands.
    QTest::addColumn<QString>("ending");
    for (const char* ending : {"failed design", "failed check", "edited input box",
                               "edited design-data box", "重算 then 下一步"})
      QTest::newRow(ending) << QString::fromUtf8(ending);
  }
  void withoutADesignInUseNothingIsShownStoredOrComputed() {
    QFETCH(QString, ending);
    const QString notConverged =
        QStringLiteral("message: 数据不合理，无法计算。尤其应检查并联支路数、接法和并饶根数。");
    // Another motor stored before: 16.000008 cm, 1.3100001 mm, 32 turns.
    DesignSession other;
    testing::FillBaselineMotor(other.input);
    LoadDesignSettings(other);
    other.settings.SetText("TxtLsuan", "16.000008");
    other.settings.SetText("TxtDmsuan", "1.3100001");
    other.settings.SetText("TxtZasuan", "32");
    store(RecordFromDesign(other, "1", "another motor's sheet"));

    design();
    // If any of the four commands writes to the report pane, "kept" is replaced, and the last
    // check catches that.
    mainWindow()->reportPane()->setPlainText("kept");
    if (ending == "failed design") {
      QVERIFY(Windows().show(window_names::kInData));
      // This puts 1 followed by 30 zeros in TxtSK, so the design after 下一步 cannot converge.
      InputWindow()->box("TxtSK")->setText("1" + QString(30, '0'));
      InputWindow()->Cmdok_Click();
      dialogs_->inputs << "15500";
      youButton("Command1")->click();
      QCOMPARE(dialogs_->messages(), QStringList{notConverged});
    } else if (ending == "failed check") {
      // A wire diameter of 1e30 makes 校算 give the "cannot compute" message.
      you()->box("TxtDmsuan")->setText("1e30");
      you()->box("TxtZasuan")->setText("30");
      youButton("Command3")->click();
      QCOMPARE(dialogs_->messages(), QStringList{notConverged});
    } else if (ending == "edited input box") {
      QVERIFY(Windows().show(window_names::kInData));
      InputWindow()->box("TxtD1")->setText("22");
    } else if (ending == "edited design-data box") {
      you()->box("TxtLsuan")->setText("13");
    } else {
      QVERIFY(Windows().show(window_names::kShuju));
      // The database window is made active and waited for before 重算, so the steps after it start
      // from that window.
      DatabaseWindow()->activateWindow();  // the designer works there now
      QVERIFY(QTest::qWaitForWindowActive(DatabaseWindow()));
      DatabaseWindow()->button("Command1")->click();
      unloadPending();
      InputWindow()->Cmdok_Click();
      QVERIFY(you()->isVisible());
      // The narrow boxes the copy filled show their values from the start.
      for (const char* name : {"TxtLsuan", "TxtDmsuan"}) QCOMPARE(you()->box(name)->cursorPosition(), 0);
      // Nor does the picture show the summary of the design before.
      QVERIFY(you()->picture()->printedLines().isEmpty());
      QCOMPARE(you()->box("TxtLsuan")->text(), QString("16.000008"));
    }
    // Taken after the ending, so the four commands must leave the count exactly as it is now.
    const int stored = int(records().size());

    // Each says why there is no design where the program knows it: the input
    // no longer what 下一步 prepared, or the fields changed since the design.
    const QString why =
        ending == "edited input box"
            ? QStringLiteral("message: 输入数据已改变，请先在数据输入窗口按“下一步”。")
        : ending.startsWith("edited") || ending.startsWith("重算")
            ? QStringLiteral("message: 设计数据已改变，当前的输入没有设计结果，请先设计、校算或优化。")
            : QStringLiteral("message: 当前的输入没有设计结果，请先设计、校算或优化。");
    QCoreApplication::processEvents();  // the edit of the input complete
    QVERIFY(you()->picture()->printedLines().isEmpty());
    // CmdOK is 设计计算单, CmdShuJu is 存到数据库, Command4 is 性能 and Command2 is 曲线. Each must log exactly
    // the one message chosen above; for Command4 no power is queued.
    for (const char* command : {"CmdOK", "CmdShuJu", "Command4", "Command2"}) {
      dialogs_->log.clear();
      youButton(command)->click();
      QVERIFY2(dialogs_->log == QStringList{why}, command);
    }
    unloadPending();
    // The refused save does not leave the database window loaded.
    QVERIFY(!Windows().isLoaded(window_names::kShuju));
    QCOMPARE(int(records().size()), stored);
    QCOMPARE(mainWindow()->reportPane()->toPlainText(), QString("kept"));
  }

  // Turning the pages, the input window and 下一步 again, the window
  // minimised and back: nothing changed, so the design stays in use.
  void goingBackAndForthUnchangedKeepsTheDesignInUse() {
    design();
    you()->tabs()->setCurrentIndex(0);
    you()->tabs()->setCurrentIndex(1);
    QVERIFY(Windows().show(window_names::kInData));
    InputWindow()->Cmdok_Click();
    QVERIFY(you()->isVisible());
    you()->showMinimized();
    you()->showNormal();

    youButton("CmdOK")->click();
    QVERIFY2(dialogs_->log.isEmpty(), qPrintable(dialogs_->log.join('\n')));
    const std::string sheet = JoinDesignSheet(Session()).value();
    // 定转子叠长 12 cm in the report pane shows that 设计计算单 printed the sheet of this design.
    QVERIFY(mainWindow()->reportPane()->toPlainText().contains(QStringLiteral("定转子叠长 12 cm")));
    youButton("CmdShuJu")->click();
    QCOMPARE(dialogs_->log, QStringList{"message: 保存成功，编号为1"});
    unloadPending();
    const std::vector<MotorDesignRecord> saved = records();
    QCOMPARE(int(saved.size()), 1);
    QCOMPARE(saved[0].Value("Lsuan"), std::string("12"));
    QCOMPARE(saved[0].Value("设计计算单"), sheet);

    // 重算 of the record just stored puts the same values back: the design
    // stays in use, and its sheet is the one shown.
    QVERIFY(Windows().show(window_names::kShuju));
    DatabaseWindow()->button("Command1")->click();
    unloadPending();
    InputWindow()->Cmdok_Click();
    dialogs_->log.clear();
    // The pane is cleared so that the text checked below can only come from this second 设计计算单.
    mainWindow()->reportPane()->clear();
    youButton("CmdOK")->click();
    QVERIFY2(dialogs_->log.isEmpty(), qPrintable(dialogs_->log.join('\n')));
    QCOMPARE(JoinDesignSheet(Session()).value(), sheet);
    QVERIFY(mainWindow()->reportPane()->toPlainText().contains(QStringLiteral("定转子叠长 12 cm")));
  }

  // Each row name begins with its index, because several roads share a name such as 设计.
  void everyRoadEndsInTheMessageOrARecordThatReproducesItsSheet_data() {
    QTest::addColumn<int>("road");
    const std::vector<Road> all = roads();
    for (std::size_t i = 0; i < all.size(); ++i)
      QTest::newRow(qPrintable(QString::number(i) + " " + QString::fromUtf8(all[i].name))) << int(i);
  }
  void everyRoadEndsInTheMessageOrARecordThatReproducesItsSheet() {
    QFETCH(int, road);
    // The road is picked from a fresh list by the index of its row. Its lambdas capture this, so
    // they act on the current test object.
    const Road r = roads()[std::size_t(road)];
    if (r.setup) r.setup();
    const std::size_t before = records().size();
    r.walk();
    // A failing QVERIFY inside walk returns only from the lambda, so the test slot stops here on
    // its own.
    if (QTest::currentTestFailed()) return;
    const QString changed = QStringLiteral("message: 输入数据已改变，请先在数据输入窗口按“下一步”。");
    // A road without a design must log nothing but the "changed" message. A save after it must log
    // the same message and store nothing.
    if (!r.made) {
      QCOMPARE(dialogs_->log, QStringList{changed});
      const std::size_t walked = records().size();
      dialogs_->log.clear();
      youButton("CmdShuJu")->click();
      unloadPending();
      QCOMPARE(dialogs_->log, QStringList{changed});
      QCOMPARE(records().size(), walked);
      return;
    }
    QVERIFY2(!dialogs_->log.contains(changed), qPrintable(dialogs_->log.join('\n')));
    saveDesign();
    const std::vector<MotorDesignRecord> saved = records();
    QVERIFY(saved.size() > before);
    const QString again = dir_->path() + "/again";
    QVERIFY(QDir().mkpath(again));
    // Only the records added by the road are checked. Records from setup come before the count
    // taken in before. The failure text gives the record number, counted from 1.
    for (std::size_t i = before; i < saved.size(); ++i) {
      const std::string why = testing::ReproduceRecord(saved[i], *r.made, again.toStdString());
      QVERIFY2(why.empty(), qPrintable(QString::number(i + 1) + ": " + QString::fromStdString(why)));
    }
  }

  // Each change that ends the design in use clears the picture that shows
  // it, whether the summary, a performance point or the curves, at that
  // moment; 设计计算单 then says there is no design, and why.
  void aChangeThatEndsTheDesignClearsItsPictureAtOnce_data() {
    // Ten changes, each made while one of three pictures is shown, give thirty rows.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("why");
    const QString inputChanged = QStringLiteral("输入数据已改变，请先在数据输入窗口按“下一步”。");
    const QString inputChangedSince =
        QStringLiteral("输入数据已改变，当前的输入没有设计结果，请先设计、校算或优化。");
    const QString settingsChanged =
        QStringLiteral("设计数据已改变，当前的输入没有设计结果，请先设计、校算或优化。");
    const std::pair<const char*, QString> changes[] = {
        {"end-ring 试算", inputChanged},
        {"end-ring 试算, 输出功率 7500 and 下一步", inputChangedSince},
        {"下一步 refused", inputChanged},
        {"下一步 with another D1", inputChangedSince},
        {"the grade", inputChanged},
        {"the double-cage tick", inputChanged},
        {"打开数据库", inputChanged},
        {"the other connection", settingsChanged},
        {"another winding type", settingsChanged},
        {"最大转矩大于 typed", settingsChanged},
    };
    for (const auto& [change, why] : changes)
      for (const char* shown : {"summary", "性能", "曲线"})
        QTest::newRow(qPrintable(QString::fromUtf8(change) + ", " + QString::fromUtf8(shown)))
            << QString::fromUtf8(change) << QString::fromUtf8(shown) << why;
  }
  // The design is made first. 性能 at 4000 W or 曲线 is then shown, so that the picture holds
  // something for the change to clear.
  void aChangeThatEndsTheDesignClearsItsPictureAtOnce() {
    QFETCH(QString, change);
    QFETCH(QString, shown);
    QFETCH(QString, why);
    design();
    if (shown == "性能") {
      dialogs_->inputs << "4000";
      youButton("Command4")->click();
      QVERIFY(you()->picture()->printedLines().join('\n').contains(QStringLiteral("指定功率点运行性能")));
    } else if (shown == "曲线") {
      youButton("Command2")->click();
      QVERIFY(you()->picture()->hasDrawing());
    }
    QVERIFY(!you()->picture()->printedLines().isEmpty());
    QVERIFY2(dialogs_->messages().isEmpty(), qPrintable(dialogs_->log.join('\n')));
    dialogs_->log.clear();

    if (change.startsWith("end-ring")) {
      ringTrial();
      QCOMPARE(inputText("TxtDre"), QString("16"));
      // The picture must already be empty after the trial alone. P2n 7500 and goOn then prepare
      // the input again, which gives the "changed since" message instead.
      if (change.contains("下一步")) {
        QCoreApplication::processEvents();
        QVERIFY(you()->picture()->printedLines().isEmpty());
        InputWindow()->box("TxtP2n")->setText("7500");
        QVERIFY(goOn());
      }
    } else if (change.startsWith("下一步")) {
      QVERIFY(Windows().show(window_names::kInData));
      // With D1 = 0, 下一步 refuses and logs one message. With 22 it logs nothing.
      InputWindow()->box("TxtD1")->setText(change.contains("refused") ? "0" : "22");
      InputWindow()->Cmdok_Click();
      QCOMPARE(dialogs_->log.size(), change.contains("refused") ? 1 : 0);
    } else if (change == "the grade") {
      // The grade combo box is set to index 3.
      qobject_cast<QComboBox*>(InputWindow()->control("CmbCL"))->setCurrentIndex(3);
    } else if (change == "the double-cage tick") {
      qobject_cast<QAbstractButton*>(InputWindow()->control("CheYouXiao2"))->click();
    } else if (change == "打开数据库") {
      QVERIFY(Windows().show(window_names::kInData));
      dialogs_->answers << true;  // its fields may go
      InputWindow()->Command2_Click();
      unloadPending();
    } else if (change == "the other connection") {
      qobject_cast<QAbstractButton*>(you()->control("OptStar"))->click();
    } else if (change == "another winding type") {
      qobject_cast<QAbstractButton*>(you()->control("OptDanLian"))->click();
    } else {
      // keyClicks appends 5 to the 最大转矩大于 box.
      QTest::keyClicks(you()->box("TxtTmax"), "5");
    }
    // A change of the input counts once it is complete, as the event loop runs.
    QCoreApplication::processEvents();
    // Both the printed lines and any drawing must be gone before any command runs.
    QVERIFY(you()->picture()->printedLines().isEmpty());
    QVERIFY(!you()->picture()->hasDrawing());

    dialogs_->log.clear();
    youButton("CmdOK")->click();
    QCOMPARE(dialogs_->log, QStringList{"message: " + why});
    // 设计计算单 says why there is no design and leaves the picture empty.
    QVERIFY(you()->picture()->printedLines().isEmpty());
  }

  void recalculationOfAnUnknownGradeCopiesNothing() {
    DesignSession stored;
    testing::FillBaselineMotor(stored.input);
    // An empty grade is stored, which the database window cannot map onto the lamination material
    // choice.
    stored.input.grade.clear();
    store(RecordFromDesign(stored, "1", ""));
    QVERIFY(Windows().show(window_names::kShuju));
    // The input window is hidden first, so that its staying hidden shows that 重算 did not bring it
    // up.
    InputWindow()->hide();
    DatabaseWindow()->Command1_Click();
    QCOMPARE(dialogs_->messages().size(), 1);
    QVERIFY(dialogs_->messages()[0].contains(QStringLiteral("冲片材料")));
    QVERIFY(!InputWindow()->isVisible());
    QVERIFY(DatabaseWindow()->isVisible());
    // The design-data window is never loaded, so nothing of the record reached it.
    QVERIFY(!Windows().isLoaded(window_names::kYou));
  }
};

// QTEST_MAIN supplies main for this test object. The moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(DesignDatabaseTest)
#include "design_database_test.moc"
