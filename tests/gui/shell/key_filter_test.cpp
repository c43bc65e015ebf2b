/*
 * Drives the numeric key filters and the focus order through QtTest: each test function gets a
 * fresh window from init, types into its boxes with simulated keys, and checks the text left in
 * the box, the widget holding the focus and the page shown in front. The typing and keyCharCodes
 * tables hold one case per row, and the later tests build their own option groups or a whole
 * window to walk. KeyCharCode is checked on bare key events, apart from any widget.
 */
#include <QButtonGroup>
#include <QComboBox>
#include <QHash>
#include <QPushButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

#include "gui/shell/key_filter.h"

using merivant::KeyRule;
using namespace merivant::gui;

// A window with two pages: integer box A and decimal box B on the first,
// decimal box C on the second; the focus order is A, B, C.
class KeyFilterTest : public QObject {
  Q_OBJECT

  QWidget* window_ = nullptr;
  // The tests read its currentIndex to tell which page is in front: 0 for A and B, 1 for C.
  QTabWidget* tabs_ = nullptr;
  QLineEdit *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;

  // Any name other than "A" or "B" gives c_, so the table's focusAfter column must use only these
  // three letters.
  QLineEdit* box(const QString& name) { return name == "A" ? a_ : name == "B" ? b_ : c_; }

 private Q_SLOTS:
  // QtTest calls this before every test function, so each one starts with empty boxes, page 0 in
  // front and the A, B, C order.
  void init() {
    window_ = new QWidget;
    tabs_ = new QTabWidget(window_);
    auto* page1 = new QWidget;
    auto* page2 = new QWidget;
    a_ = new QLineEdit(page1);
    b_ = new QLineEdit(page1);
    c_ = new QLineEdit(page2);
    auto* l1 = new QVBoxLayout(page1);
    l1->addWidget(a_);
    l1->addWidget(b_);
    (new QVBoxLayout(page2))->addWidget(c_);
    tabs_->addTab(page1, "1");
    tabs_->addTab(page2, "2");
    (new QVBoxLayout(window_))->addWidget(tabs_);
    AttachKeyFilter(a_, KeyRule::Integer);
    AttachKeyFilter(b_, KeyRule::Decimal);
    AttachKeyFilter(c_, KeyRule::Decimal);
    // Parented to window_, so cleanup deletes it along with the window.
    auto* order = new FocusOrder(window_);
    order->setOrder({a_, b_, c_});
    window_->show();
    window_->activateWindow();
    // A window that is not active would not take the simulated keys; the failed check ends this
    // test function.
    QVERIFY(QTest::qWaitForWindowActive(window_));
  }
  // Deleting the window deletes the tabs, boxes and FocusOrder under it, and cleanup runs even
  // after a failed check.
  void cleanup() { delete window_; }

  void typing_data() {
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("focusAfter");
    // Modifiers are kept as int to fit the int column; typing casts them back to
    // Qt::KeyboardModifiers.
    const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier,
              meta = Qt::MetaModifier;
    // box, text, key, modifiers -> text after, box with the focus after
    QTest::newRow("int digit") << "A" << "1" << int(Qt::Key_2) << none << "12" << "A";
    QTest::newRow("int backspace") << "A" << "12" << int(Qt::Key_Backspace) << none << "1" << "A";
    QTest::newRow("int point") << "A" << "1" << int(Qt::Key_Period) << none << "1" << "A";
    QTest::newRow("int minus") << "A" << "1" << int(Qt::Key_Minus) << none << "1" << "A";
    QTest::newRow("int plus") << "A" << "1" << int(Qt::Key_Plus) << none << "1" << "A";
    QTest::newRow("int blank") << "A" << "1" << int(Qt::Key_Space) << none << "1" << "A";
    QTest::newRow("int letter e") << "A" << "1" << int(Qt::Key_E) << none << "1" << "A";
    // Enter moves on only when the box holds something; the next rows show that an empty box and
    // "0" keep the focus.
    QTest::newRow("int Enter positive") << "A" << "12" << int(Qt::Key_Return) << none << "12" << "B";
    QTest::newRow("int keypad Enter") << "A" << "12" << int(Qt::Key_Enter) << none << "12" << "B";
    QTest::newRow("int Enter empty") << "A" << "" << int(Qt::Key_Return) << none << "" << "A";
    QTest::newRow("int Enter zero") << "A" << "0" << int(Qt::Key_Return) << none << "0" << "A";
    // Typing is filtered but pasted text is not; with "3abc" Enter still moves to B.
    QTest::newRow("int Enter pasted 3abc") << "A" << "3abc" << int(Qt::Key_Return) << none << "3abc" << "B";
    // Ctrl+X with nothing selected cuts nothing, so the text stays "12".
    QTest::newRow("int Ctrl+X without a selection") << "A" << "12" << int(Qt::Key_X) << ctrl << "12" << "A";
    QTest::newRow("int Ctrl+K") << "A" << "11" << int(Qt::Key_K) << ctrl << "11" << "A";
    QTest::newRow("int Alt+Z") << "A" << "11" << int(Qt::Key_Z) << alt << "11" << "A";
    QTest::newRow("int Alt+digit") << "A" << "11" << int(Qt::Key_7) << alt << "11" << "A";
    QTest::newRow("int Meta+K") << "A" << "11" << int(Qt::Key_K) << meta << "11" << "A";
    QTest::newRow("dec Alt+M") << "B" << "1.5" << int(Qt::Key_M) << alt << "1.5" << "B";
    QTest::newRow("dec Alt+point") << "B" << "1" << int(Qt::Key_Period) << alt << "1" << "B";
    QTest::newRow("dec Meta+digit") << "B" << "1" << int(Qt::Key_2) << meta << "1" << "B";
    // Alt does not stop Enter from moving on, while Alt with a digit or letter puts nothing in the
    // box.
    QTest::newRow("int Alt+Enter positive") << "A" << "12" << int(Qt::Key_Return) << alt << "12" << "B";
    QTest::newRow("dec first point") << "B" << "1" << int(Qt::Key_Period) << none << "1." << "B";
    QTest::newRow("dec point in empty box") << "B" << "" << int(Qt::Key_Period) << none << "." << "B";
    QTest::newRow("dec second point") << "B" << "1.5" << int(Qt::Key_Period) << none << "1.5" << "B";
    QTest::newRow("dec digit") << "B" << "1.5" << int(Qt::Key_7) << none << "1.57" << "B";
    // C stands on the second page, so moving to it must bring tab index 1 to the front.
    QTest::newRow("dec Enter 0.5 turns the page") << "B" << "0.5" << int(Qt::Key_Return) << none << "0.5" << "C";
    // A lone point, "0.000" and "0." are all kept from moving on, like "0" in the integer box.
    QTest::newRow("dec Enter lone point") << "B" << "." << int(Qt::Key_Return) << none << "." << "B";
    QTest::newRow("dec Enter 0.000") << "B" << "0.000" << int(Qt::Key_Return) << none << "0.000" << "B";
    QTest::newRow("dec Enter 0.") << "B" << "0." << int(Qt::Key_Return) << none << "0." << "B";
    // Enter in the last box of the order goes back to A on the first page.
    QTest::newRow("last box wraps to the first") << "C" << "2" << int(Qt::Key_Return) << none << "2" << "A";
  }

  void typing() {
    QFETCH(QString, boxName);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, after);
    QFETCH(QString, focusAfter);
    QLineEdit* target = box(boxName);
    FocusShowingPage(target);
    target->setText(text);
    // Puts the cursor after the text with nothing selected, so a typed key is added at the end:
    // "1" and Key_2 give "12".
    target->end(false);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Delivers whatever the key press posted before the focus and page are checked.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(target->text(), after);
    QCOMPARE(QApplication::focusWidget(), box(focusAfter));
    // Only C is on the second page, so index 1 is expected exactly when C ends with the focus.
    QCOMPARE(tabs_->currentIndex(), focusAfter == "C" ? 1 : 0);
  }

  void secondPointRefusedEvenOverASelectedPoint() {
    FocusShowingPage(b_);
    b_->setText("1.5");
    // Selects one character starting at index 1.
    b_->setSelection(1, 1);  // the "." itself
    QTest::keyClick(b_, Qt::Key_Period);
    QCOMPARE(b_->text(), QString("1.5"));
  }

  // The editing shortcuts are the box's own; what they paste is judged when
  // the window reads the box, as a pasted text always was.
  void editingShortcutsWork() {
    // Gives Ctrl+V a known text to paste.
    QGuiApplication::clipboard()->setText("abc");
    FocusShowingPage(a_);
    a_->setText("380");
    a_->end(false);
    // Ctrl+A selects all of "380", so the typed "400" replaces it instead of following it.
    QTest::keyClick(a_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(a_, "400");
    QCOMPARE(a_->text(), QString("400"));
    // The paste goes in even though the box takes only integers; the letters are judged later.
    QTest::keyClick(a_, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(a_->text(), QString("400abc"));
    QTest::keyClick(a_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(a_->text(), QString("400"));
    // Ctrl+Shift+Z redoes the undone paste.
    QTest::keyClick(a_, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(a_->text(), QString("400abc"));
    a_->setSelection(0, 3);
    QTest::keyClick(a_, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("400"));
    // Cuts the selected "400" and leaves the rest of the text.
    QTest::keyClick(a_, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(a_->text(), QString("abc"));
  }

  void keyCharCodes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier,
              meta = Qt::MetaModifier, shift = Qt::ShiftModifier;
    // key, modifiers, text -> what the filters see (-1: not theirs to judge)
    QTest::newRow("digit") << int(Qt::Key_7) << none << "7" << int('7');
    QTest::newRow("letter") << int(Qt::Key_Z) << none << "z" << int('z');
    // Enter gives 13 with or without Alt, which is why Alt+Enter still moves on in the typing
    // table.
    QTest::newRow("Enter") << int(Qt::Key_Return) << none << "\r" << 13;
    QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << alt << "\r" << 13;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "\b" << 8;
    // Alt or Meta with a printable key gives 0, so the filters put nothing in the box.
    QTest::newRow("Alt+letter") << int(Qt::Key_Z) << alt << "z" << 0;
    QTest::newRow("Alt+digit") << int(Qt::Key_1) << alt << "1" << 0;
    QTest::newRow("Alt+letter, no text") << int(Qt::Key_K) << alt << "" << 0;
    QTest::newRow("Meta+letter") << int(Qt::Key_M) << meta << "m" << 0;
    QTest::newRow("Ctrl+Alt+letter") << int(Qt::Key_Q) << (ctrl | alt) << "q" << 0;
    // Alt with a key that has no text gives -1 instead of 0.
    QTest::newRow("Alt+Left") << int(Qt::Key_Left) << alt << "" << -1;
    // Ctrl+K gives its control character 11, while Ctrl+A, C, X, V and Z give -1 and are left to
    // the box's own editing.
    QTest::newRow("Ctrl+K") << int(Qt::Key_K) << ctrl << "\x0b" << 11;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << "\x01" << -1;
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << "\x03" << -1;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << "\x18" << -1;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "\x16" << -1;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << "\x1a" << -1;
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << (ctrl | shift) << "" << -1;
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << shift << "" << -1;
    // Tab gives -1, leaving focus moves to the focus order instead of the character filters.
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "\t" << -1;
    QTest::newRow("F1") << int(Qt::Key_F1) << none << "" << -1;
  }

  void keyCharCodes() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, code);
    // Built without a widget, since KeyCharCode reads only the event.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(KeyCharCode(&event), code);
  }

  // C's page is hidden when B has the focus; Tab must bring it to the front, and Shift+Tab must
  // bring page 0 back.
  void tabFollowsTheOrderIntoTheHiddenPageAndBack() {
    FocusShowingPage(b_);
    QTest::keyClick(b_, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), c_);
    QCOMPARE(tabs_->currentIndex(), 1);
    QTest::keyClick(c_, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), b_);
    QCOMPARE(tabs_->currentIndex(), 0);
  }

  // Of a group of options only the selected one takes the focus, whether the
  // group is a frame's options or a button group; a group with none selected
  // takes one turn too, on its first option.
  void tabStopsOnlyOnTheSelectedOptionOfAGroup() {
    // page1 already has the QVBoxLayout from init, so page->layout() below is not null.
    QWidget* page = a_->parentWidget();
    auto* frame = new QWidget(page);
    auto* x1 = new QRadioButton("x1", frame);
    auto* x2 = new QRadioButton("x2", frame);
    auto* x3 = new QRadioButton("x3", frame);
    auto* group = new QButtonGroup(page);
    auto* y1 = new QRadioButton("y1", page);
    auto* y2 = new QRadioButton("y2", page);
    group->addButton(y1);
    group->addButton(y2);
    auto* z1 = new QRadioButton("z1", page);
    z1->setAutoExclusive(false);
    auto* z2 = new QRadioButton("z2", page);
    z2->setAutoExclusive(false);
    // The new options go below a_ and b_ in the page's layout.
    for (QWidget* w : {static_cast<QWidget*>(frame), static_cast<QWidget*>(y1),
                       static_cast<QWidget*>(y2), static_cast<QWidget*>(z1), static_cast<QWidget*>(z2)})
      page->layout()->addWidget(w);
    (new QVBoxLayout(frame))->addWidget(x1);
    frame->layout()->addWidget(x2);
    frame->layout()->addWidget(x3);
    QCoreApplication::sendPostedEvents();  // the layouts show the new options
    QVERIFY(x1->isVisible() && z2->isVisible());
    // This order puts all seven options between a_ and b_.
    auto* order = new FocusOrder(window_);
    order->setOrder({a_, x1, x2, x3, y1, y2, z1, z2, b_});

    // Starts at a_ and collects every widget Tab reaches until b_ comes up.
    auto walk = [&] {
      QList<QWidget*> stops;
      FocusShowingPage(a_);
      // At most 12 stops, so the loop ends even if Tab never reaches b_.
      for (QWidget* w = a_; stops.size() < 12;) {
        QTest::keyClick(w, Qt::Key_Tab);
        w = QApplication::focusWidget();
        if (w == b_) break;
        stops << w;
      }
      return stops;
    };
    // With nothing selected, each exclusive group stops once on its first option, and each
    // non-exclusive option stops on its own.
    QCOMPARE(walk(), (QList<QWidget*>{x1, y1, z1, z2}));
    x2->setChecked(true);
    y2->setChecked(true);
    z1->setChecked(true);
    z2->setChecked(true);  // not exclusive: both stay selected, both stop
    QCOMPARE(walk(), (QList<QWidget*>{x2, y2, z1, z2}));
    // A non-exclusive option stops whether or not it is selected, so z2 still stops.
    z2->setChecked(false);
    QCOMPARE(walk(), (QList<QWidget*>{x2, y2, z1, z2}));
  }

  // With B disabled, Enter in A with "5" goes straight to C.
  void disabledBoxesArePassedOver() {
    b_->setEnabled(false);
    FocusShowingPage(a_);
    a_->setText("5");
    QTest::keyClick(a_, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(QApplication::focusWidget(), c_);
  }

  // A window that hands each control's key kind and a model's walk to the
  // shared filters: page 0 holds a page-turning box, the type designation, a
  // grade list and a free box; the button below the pages ends the order.
  void everyKindWalksTheModelsOrder() {
    // On the stack, so it is deleted at the end of the test along with its children.
    QWidget window;
    auto* tabs = new QTabWidget(&window);
    auto* page0 = new QWidget;
    auto* page1 = new QWidget;
    tabs->addTab(page0, "0");
    tabs->addTab(page1, "1");
    auto* turning = new QLineEdit(page0);
    auto* type = new QLineEdit(page0);
    auto* grade = new QComboBox(page0);
    grade->addItems({"DR490-50", "DR510-50"});
    auto* free = new QLineEdit(page0);
    auto* other = new QLineEdit(page1);
    auto* button = new QPushButton("ok", &window);
    auto* l0 = new QVBoxLayout(page0);
    for (QWidget* w : {static_cast<QWidget*>(turning), static_cast<QWidget*>(type),
                       static_cast<QWidget*>(grade), static_cast<QWidget*>(free)})
      l0->addWidget(w);
    (new QVBoxLayout(page1))->addWidget(other);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(tabs);
    layout->addWidget(button);
    // The test expects tab index 1 after this box's Enter, matching the 1 given here.
    AttachKeyFilter(turning, KeyRule::DecimalTurnPage, 1);
    AttachKeyFilter(type, KeyRule::AnyMoveOn);
    AttachKeyFilter(grade, KeyRule::Grade);
    AttachKeyFilter(free, KeyRule::Free);
    AttachKeyFilter(other, KeyRule::Decimal);
    // The page-turning box takes no input method, while the designation and free boxes do.
    QVERIFY(!turning->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(type->testAttribute(Qt::WA_InputMethodEnabled));  // a designation may be Chinese
    QVERIFY(free->testAttribute(Qt::WA_InputMethodEnabled));

    // The model's order: T, G, F, O, P, B; the model skips nothing.
    static constexpr std::string_view names[] = {"T", "G", "F", "O", "P", "B"};
    // Ties each name of the model's order to its widget; "P" is the page-turning box on page 0.
    QHash<QString, QWidget*> widgets{{"P", turning}, {"T", type}, {"G", grade},
                                     {"F", free},    {"O", other}, {"B", button}};
    QStringList walked;
    auto* order = new FocusOrder(&window);
    // The lookup turns a name into its widget; the step function gives the name after or before a
    // given one.
    order->setOrder(
        names, [&](std::string_view name) { return widgets.value(QString::fromLatin1(name.data(), int(name.size()))); },
        [&](std::string_view from, bool forward) {
          // Keeps each name a step starts from, to check which controls the walk went through.
          walked << QString::fromLatin1(from.data(), int(from.size()));
          // The index of from in names; every name passed here is one of the six.
          const int at = int(std::find(std::begin(names), std::end(names), from) - std::begin(names));
          // Adding 5 modulo 6 steps back one: from "T" backward gives "B", and from "B" forward
          // gives "T".
          return names[size_t((at + (forward ? 1 : 5)) % 6)];
        });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Focuses w, showing its page, then presses Enter and delivers what it posted.
    auto enter = [](QWidget* w) {
      FocusShowingPage(w);
      QTest::keyClick(w, Qt::Key_Return);
      QCoreApplication::sendPostedEvents();
    };
    // Enter in the designation moves on whatever it holds; other keys go in.
    FocusShowingPage(type);
    QTest::keyClicks(type, "Y-1");
    QCOMPARE(type->text(), QString("Y-1"));
    // "Y-1" is not a number, yet Enter in the designation moves on to the grade list.
    enter(type);
    QCOMPARE(QApplication::focusWidget(), grade);
    QCOMPARE(type->text(), QString("Y-1"));
    enter(grade);
    QCOMPARE(QApplication::focusWidget(), free);
    // Enter in the grade list moves on without changing the chosen grade.
    QCOMPARE(grade->currentIndex(), 0);
    enter(free);  // free text: Enter stays
    QCOMPARE(QApplication::focusWidget(), free);

    // A control the model lets take the focus but the screen has disabled
    // (during a run, say) is passed over.
    other->setEnabled(false);
    // Clears the steps taken so far, so only the steps of the next Tab are checked.
    walked.clear();
    QTest::keyClick(free, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), turning);
    // Tab from F asks the step after F, finds O disabled and asks again from O, which gives P, the
    // turning box.
    QCOMPARE(walked, (QStringList{"F", "O"}));

    // The page-turning box shows its page, also where the next control stands
    // on no page.
    enter(turning);
    // An empty box stays where it is, so the page does not turn either.
    QCOMPARE(QApplication::focusWidget(), turning);  // empty: stays, no page turn
    QCOMPARE(tabs->currentIndex(), 0);
    turning->setText("0.4");
    enter(turning);
    // After P the order has B, the button outside the tabs.
    QCOMPARE(QApplication::focusWidget(), button);
    // The page still turns to index 1, even though the button stands on no page.
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(turning->text(), QString("0.4"));
  }
};

QTEST_MAIN(KeyFilterTest)
#include "key_filter_test.moc"
