#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "gui/shell/key_filter.h"

using namespace merivant::gui;

// A window with two pages: integer box A and decimal box B on the first,
// decimal box C on the second; the focus order is A, B, C.
class KeyFilterTest : public QObject {
  Q_OBJECT

  QWidget* window_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QLineEdit *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;

  QLineEdit* box(const QString& name) { return name == "A" ? a_ : name == "B" ? b_ : c_; }

 private Q_SLOTS:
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
    AttachKeyFilter(a_, NumericKind::Integer);
    AttachKeyFilter(b_, NumericKind::Decimal);
    AttachKeyFilter(c_, NumericKind::Decimal);
    auto* order = new FocusOrder(window_);
    order->setOrder({a_, b_, c_});
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
  }
  void cleanup() { delete window_; }

  void typing_data() {
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("focusAfter");
    const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
    // box, text, key, modifiers -> text after, box with the focus after
    QTest::newRow("int digit") << "A" << "1" << int(Qt::Key_2) << none << "12" << "A";
    QTest::newRow("int backspace") << "A" << "12" << int(Qt::Key_Backspace) << none << "1" << "A";
    QTest::newRow("int point") << "A" << "1" << int(Qt::Key_Period) << none << "1" << "A";
    QTest::newRow("int minus") << "A" << "1" << int(Qt::Key_Minus) << none << "1" << "A";
    QTest::newRow("int plus") << "A" << "1" << int(Qt::Key_Plus) << none << "1" << "A";
    QTest::newRow("int blank") << "A" << "1" << int(Qt::Key_Space) << none << "1" << "A";
    QTest::newRow("int letter e") << "A" << "1" << int(Qt::Key_E) << none << "1" << "A";
    QTest::newRow("int Enter positive") << "A" << "12" << int(Qt::Key_Return) << none << "12" << "B";
    QTest::newRow("int keypad Enter") << "A" << "12" << int(Qt::Key_Enter) << none << "12" << "B";
    QTest::newRow("int Enter empty") << "A" << "" << int(Qt::Key_Return) << none << "" << "A";
    QTest::newRow("int Enter zero") << "A" << "0" << int(Qt::Key_Return) << none << "0" << "A";
    QTest::newRow("int Enter pasted 3abc") << "A" << "3abc" << int(Qt::Key_Return) << none << "3abc" << "B";
    QTest::newRow("int Ctrl+X") << "A" << "12" << int(Qt::Key_X) << ctrl << "12" << "A";
    QTest::newRow("dec first point") << "B" << "1" << int(Qt::Key_Period) << none << "1." << "B";
    QTest::newRow("dec point in empty box") << "B" << "" << int(Qt::Key_Period) << none << "." << "B";
    QTest::newRow("dec second point") << "B" << "1.5" << int(Qt::Key_Period) << none << "1.5" << "B";
    QTest::newRow("dec digit") << "B" << "1.5" << int(Qt::Key_7) << none << "1.57" << "B";
    QTest::newRow("dec Enter 0.5 turns the page") << "B" << "0.5" << int(Qt::Key_Return) << none << "0.5" << "C";
    QTest::newRow("dec Enter lone point") << "B" << "." << int(Qt::Key_Return) << none << "." << "B";
    QTest::newRow("dec Enter 0.000") << "B" << "0.000" << int(Qt::Key_Return) << none << "0.000" << "B";
    QTest::newRow("dec Enter 0.") << "B" << "0." << int(Qt::Key_Return) << none << "0." << "B";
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
    target->end(false);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(target->text(), after);
    QCOMPARE(QApplication::focusWidget(), box(focusAfter));
    QCOMPARE(tabs_->currentIndex(), focusAfter == "C" ? 1 : 0);
  }

  void secondPointRefusedEvenOverASelectedPoint() {
    FocusShowingPage(b_);
    b_->setText("1.5");
    b_->setSelection(1, 1);  // the "." itself
    QTest::keyClick(b_, Qt::Key_Period);
    QCOMPARE(b_->text(), QString("1.5"));
  }

  void pasteKeyIsSwallowedButPastingIsNot() {
    QGuiApplication::clipboard()->setText("abc");
    FocusShowingPage(a_);
    a_->setText("1");
    a_->end(false);
    QTest::keyClick(a_, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(a_->text(), QString("1"));
    a_->paste();  // as the mouse menu would
    QCOMPARE(a_->text(), QString("1abc"));
  }

  void tabFollowsTheOrderIntoTheHiddenPageAndBack() {
    FocusShowingPage(b_);
    QTest::keyClick(b_, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), c_);
    QCOMPARE(tabs_->currentIndex(), 1);
    QTest::keyClick(c_, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), b_);
    QCOMPARE(tabs_->currentIndex(), 0);
  }

  void disabledBoxesArePassedOver() {
    b_->setEnabled(false);
    FocusShowingPage(a_);
    a_->setText("5");
    QTest::keyClick(a_, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(QApplication::focusWidget(), c_);
  }

  void filterFunctionsClearTheKey() {
    b_->setText("1.5");
    int key = '.';
    QVERIFY(!FilterDecimalKey(b_, key));
    QCOMPARE(key, 0);
    key = '.';
    QVERIFY(!FilterIntegerKey(a_, key));
    QCOMPARE(key, int('.'));
  }
};

QTEST_MAIN(KeyFilterTest)
#include "key_filter_test.moc"
