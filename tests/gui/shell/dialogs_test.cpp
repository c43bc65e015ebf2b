// The program's own dialogs as the user drives them with the keyboard.

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

#include "gui/shell/dialogs.h"
#include "message_box_gestures.h"

using namespace merivant;
using namespace merivant::gui;

class DialogsTest : public QObject {
  Q_OBJECT

  // The widget of the font dialog that the row names.
  static QWidget* FontDialogPart(QDialog* dialog, const QString& part, int pointSize) {
    auto* fonts = dialog->findChild<QFontDialog*>();
    if (!fonts) return nullptr;
    if (part == "size box") {
      for (QLineEdit* edit : fonts->findChildren<QLineEdit*>())
        if (edit->text() == QString::number(pointSize)) return edit;
      return nullptr;
    }
    if (part == "family list") return fonts->findChild<QListView*>();
    for (QComboBox* combo : dialog->findChildren<QComboBox*>())
      if (!fonts->isAncestorOf(combo)) return combo;  // the colour list
    return nullptr;
  }

 private Q_SLOTS:
  void fontDialogTakesEnterAndEscape_data() {
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Enter in the size box") << "size box" << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter in the family list") << "family list" << int(Qt::Key_Enter) << true;
    QTest::newRow("Enter in the colour list") << "colour list" << int(Qt::Key_Return) << true;
    QTest::newRow("Escape in the size box") << "size box" << int(Qt::Key_Escape) << false;
    QTest::newRow("Escape in the family list") << "family list" << int(Qt::Key_Escape) << false;
  }

  // Enter presses 确定 and Escape 取消 wherever the focus is in the dialog.
  void fontDialogTakesEnterAndEscape() {
    QFETCH(QString, part);
    QFETCH(int, key);
    QFETCH(bool, accepted);
    const FontChoice initial{QFont(QApplication::font().family(), 14), QColor(Qt::black)};
    bool found = false;
    bool closedByTheKey = false;
    QTimer::singleShot(0, this, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      QWidget* target = FontDialogPart(dialog, part, 14);
      found = target != nullptr;
      if (target) {
        target->setFocus();
        const Qt::KeyboardModifiers mods = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(target, Qt::Key(key), mods);
      }
      closedByTheKey = !dialog->isVisible();
      if (!closedByTheKey) dialog->reject();
    });
    const std::optional<FontChoice> choice = Dialogs().chooseFont(nullptr, initial);
    QVERIFY(found);
    QVERIFY(closedByTheKey);
    QCOMPARE(choice.has_value(), accepted);
    if (choice) QCOMPARE(choice->font.pointSize(), 14);
  }

  // A name with * or ? typed into a file dialog filters its list and the
  // dialog stays; no such file comes back or is made. The open dialog offers
  // all files after the text files, so that a report saved under the offered
  // name, which has no extension, is listed and opened again.
  void fileDialogsFilterOnATypedPattern_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("打开") << false;
    QTest::newRow("另存为") << true;
  }
  void fileDialogsFilterOnATypedPattern() {
    QFETCH(bool, save);
    QTemporaryDir dir;
    for (const char* name : {"a.txt", "b.dat", "电机数据"}) {
      QFile f(dir.filePath(QString::fromUtf8(name)));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QStringList types, patterned, all;
    bool stayed = false;
    QTimer::singleShot(0, this, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      dialog->setDirectory(dir.path());
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      auto* view = dialog->findChild<QListView*>("listView");
      auto* combo = dialog->findChild<QComboBox*>("fileTypeCombo");
      if (!name || !view || !combo) return;
      for (int i = 0; i < combo->count(); ++i) types << combo->itemText(i);
      const auto listed = [&](const QStringList& expected) {
        QStringList shown;
        (void)QTest::qWaitFor([&] {
          shown.clear();
          const QModelIndex root = view->rootIndex();
          for (int r = 0; r < view->model()->rowCount(root); ++r)
            shown << view->model()->index(r, 0, root).data().toString();
          shown.sort();
          return shown == expected;
        });
        return shown;
      };
      name->setFocus();
      name->setText("*.dat");
      QTest::keyClick(name, Qt::Key_Return);
      stayed = dialog->isVisible();
      patterned = listed({"b.dat"});
      if (!save) {
        combo->setFocus();  // from the pattern up to 所有文件(*)
        while (combo->currentIndex() > 1) QTest::keyClick(combo, Qt::Key_Up);
        all = listed({"a.txt", "b.dat", "电机数据"});
        name->setText("电机数据");
        QTest::keyClick(name, Qt::Key_Return);
      }
      if (dialog->isVisible()) dialog->reject();
    });
    const QString chosen = save ? Dialogs().saveFileName(nullptr, "文本文件(*.txt)", "电机数据")
                                : Dialogs().openFileName(nullptr, "文本文件(*.txt);;所有文件(*)");
    QVERIFY(stayed);
    QCOMPARE(patterned, QStringList{"b.dat"});
    QCOMPARE(types, save ? QStringList{"文本文件(*.txt)"}
                         : QStringList({"文本文件(*.txt)", "所有文件(*)"}));
    if (save) {
      QVERIFY(chosen.isEmpty());
    } else {
      QCOMPARE(all, QStringList({"a.txt", "b.dat", "电机数据"}));
      QCOMPARE(chosen, dir.filePath("电机数据"));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"a.txt", "b.dat", "电机数据"}));
  }

  // The file list never reads a file to tell its type: a file that waits
  // when read (/proc/kmsg, where this user may read it) would hang the
  // program as soon as its folder is listed. A file whose bytes say PNG but
  // whose name says nothing shows the type of its name.
  void fileDialogsListAFolderWithoutReadingItsFiles_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("folder");
    QTest::newRow("打开, a file with a picture's bytes") << false << QString();
    QTest::newRow("另存为, a file with a picture's bytes") << true << QString();
    QTest::newRow("打开, /proc with kmsg") << false << QStringLiteral("/proc");
  }
  void fileDialogsListAFolderWithoutReadingItsFiles() {
    QFETCH(bool, save);
    QFETCH(QString, folder);
    QTemporaryDir dir;
    const QString picture = dir.filePath("picture");
    if (folder.isEmpty()) {
      folder = dir.path();
      QFile f(picture);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
      QFile notes(dir.filePath("notes.txt"));
      QVERIFY(notes.open(QIODevice::WriteOnly));
    } else if (::access("/proc/kmsg", R_OK) != 0) {
      QSKIP("/proc/kmsg is not readable here");
    }
    // A read that waits cannot be interrupted from this thread: end the run
    // with a word rather than hang it.
    std::atomic<bool> done{false};
    std::thread watchdog([&done] {
      for (int i = 0; i < 300 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (!done) {
        std::fputs("the file dialog waited on reading a file of the folder it lists\n", stderr);
        std::_Exit(1);
      }
    });
    QString shownType;
    QStringList listed;
    QTimer::singleShot(0, this, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      dialog->setDirectory(folder);
      if (!save) dialog->selectNameFilter("所有文件(*)");
      auto* view = dialog->findChild<QListView*>("listView");
      if (view) {
        (void)QTest::qWaitFor([&] {
          listed.clear();
          const QModelIndex root = view->rootIndex();
          for (int r = 0; r < view->model()->rowCount(root); ++r)
            listed << view->model()->index(r, 0, root).data().toString();
          return listed.contains("notes.txt") || listed.contains("kmsg");
        });
      }
      QTest::qWait(300);  // the list asks the types of what it shows
      if (dialog->iconProvider()) shownType = dialog->iconProvider()->type(QFileInfo(picture));
      dialog->reject();
    });
    if (save)
      (void)Dialogs().saveFileName(nullptr, "文本文件(*.txt)", "电机数据");
    else
      (void)Dialogs().openFileName(nullptr, "文本文件(*.txt);;所有文件(*)");
    done = true;
    watchdog.join();
    QVERIFY(listed.contains("notes.txt") || listed.contains("kmsg"));
    if (folder == dir.path()) {
      const QMimeDatabase types;
      QCOMPARE(shownType, types.mimeTypeForFile(picture, QMimeDatabase::MatchExtension).comment());
      QVERIFY(shownType != types.mimeTypeForFile(picture, QMimeDatabase::MatchContent).comment());
    }
  }

  // A question whose No keeps everything takes Escape and the close box as
  // No; one whose No throws work away takes them as neither.
  void questionsTakeEscapeAndTheCloseBox_data() {
    QTest::addColumn<bool>("guarded");
    QTest::addColumn<int>("gesture");
    QTest::addColumn<int>("answer");
    const struct {
      const char* name;
      Gesture gesture;
      Answer plain, guarded;
    } rows[] = {
        {"Yes", Gesture::Yes, Answer::Yes, Answer::Yes},
        {"No", Gesture::No, Answer::No, Answer::No},
        {"Escape", Gesture::Escape, Answer::No, Answer::Dismissed},
        {"close box", Gesture::CloseBox, Answer::No, Answer::Dismissed},
    };
    for (const auto& row : rows) {
      QTest::addRow("plain, %s", row.name) << false << int(row.gesture) << int(row.plain);
      QTest::addRow("guarded, %s", row.name) << true << int(row.gesture) << int(row.guarded);
    }
  }
  void questionsTakeEscapeAndTheCloseBox() {
    QFETCH(bool, guarded);
    QFETCH(int, gesture);
    QFETCH(int, answer);
    NextMessageBox user(static_cast<Gesture>(gesture));
    const QString question = QStringLiteral("记录信息要更改吗？");
    const Answer given = guarded ? Dialogs().askBeforeDiscarding(nullptr, question)
                                 : (Dialogs().askYesNo(nullptr, question) ? Answer::Yes : Answer::No);
    QVERIFY(user.seen);
    QCOMPARE(user.text, question);
    QVERIFY(!user.stayedUp);
    // Yes and No only, whatever Escape and the close box answer.
    QCOMPARE(user.buttons.size(), 2);
    QCOMPARE(int(given), answer);
  }

  // A short message is still wide enough for its whole title beside a
  // window manager's icon and three buttons (some 150 pixels).
  void messageBoxesAreWideEnoughForTheirTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("question");
    QTest::newRow("program title") << QString() << false;
    QTest::newRow("question") << QString() << true;
    QTest::newRow("own title") << QStringLiteral("叠厚终止值未正确设定") << false;
  }
  void messageBoxesAreWideEnoughForTheirTitle() {
    QFETCH(QString, title);
    QFETCH(bool, question);
    QString shownTitle;
    int width = 0;
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      shownTitle = box->windowTitle();
      width = box->width();
      box->reject();
    });
    if (question)
      Dialogs().askYesNo(nullptr, QStringLiteral("出错啦。"), MessageIcon::None, title);
    else
      Dialogs().message(nullptr, QStringLiteral("出错啦。"), MessageIcon::None, title);
    QCOMPARE(shownTitle, title.isEmpty() ? QStringLiteral("Merivant") : title);
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(shownTitle) + 150, qPrintable(QString::number(width)));
  }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
