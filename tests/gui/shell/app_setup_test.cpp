// Start-up on a machine without a session runtime folder and with a C
// locale (the test's own environment): no runtime-folder warning, Qt's own
// dialogs date files and name sizes and types in Chinese, and the program's
// numbers keep their form.

#include <stdlib.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "../tools/tool_session.h"
#include "gui/shell/app_setup.h"
#include "gui/tools/frm_cao.h"
#include "shell/shell_environment.h"

using namespace merivant;
using namespace merivant::gui;

namespace {

// The temporary folder of this run, made by main before the application.
QString g_tmp;

}  // namespace

class AppSetupTest : public QObject {
  Q_OBJECT

  ToolWindowSession session_;

  // The slot-fill calculator's conductor count for a fine wire, as written
  // back into its box (four digits, where a locale would group them).
  QString solvedCount() {
    auto* w = session_.open<FrmCao>("mnuCao", window_names::kCao);
    if (!w) return QStringLiteral("no window");
    ClickOn(w, "OptDinglx");
    for (const Pair& p : {Pair{"Txths2", "1.5"}, Pair{"Txtbs1", "0.7"}, Pair{"Txtrs", "0.4"},
                          Pair{"TxtDm", "0.2"}, Pair{"TxtLv", "75"}})
      TypeInto(w, p.box, QString::fromUtf8(p.text));
    ClickOn(w, "Command2");
    const QString text = BoxText(w, "TxtZa");
    session_.close();
    return text;
  }

 private Q_SLOTS:
  void runtimeFolderIsPrivateAndQuiet() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("XDG_RUNTIME_DIR|runtime directory")));
    const QString expected = g_tmp + "/merivant-runtime-" + QString::number(geteuid());
    QCOMPARE(qEnvironmentVariable("XDG_RUNTIME_DIR"), expected);
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), expected);
    QCOMPARE(QFile::permissions(expected) & 0x7777,
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                 QFile::WriteUser | QFile::ExeUser);
  }

  void datesAreChineseAndNumbersKeepTheirForm() {
    const QString cCount = solvedCount();
    UseChineseLocale();
    QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));
    const QDateTime written(QDate(2026, 12, 14), QTime(9, 5));
    QCOMPARE(QLocale().toString(written.date(), QLocale::ShortFormat), QStringLiteral("2026/12/14"));

    // The date column of Qt's file dialog, as a Chinese desktop shows it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("设计.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    QFileSystemModel model;
    model.setRootPath(dir.path());
    QTRY_VERIFY(model.index(path, 3).isValid() && !model.index(path, 3).data().toString().isEmpty());
    QCOMPARE(model.index(path, 3).data().toString(), QStringLiteral("2026/12/14 09:05"));

    // A number written back into a box reads as it did under the C locale.
    const QString chineseCount = solvedCount();
    QCOMPARE(chineseCount, cCount);
    QVERIFY2(chineseCount.toInt() >= 1000, qPrintable(chineseCount));
  }

  // The size and type columns of Qt's file dialog, as a Chinese desktop
  // shows them.
  void fileSizesAndTypesAreChinese() {
    QVERIFY(InstallChineseTranslations(*qApp));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString empty = dir.filePath(QStringLiteral("empty")), sheet = dir.filePath(QStringLiteral("设计.txt")),
                  folder = dir.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkdir(folder));
    QFile emptyFile(empty);
    QVERIFY(emptyFile.open(QIODevice::WriteOnly));
    emptyFile.close();
    QFile sheetFile(sheet);
    QVERIFY(sheetFile.open(QIODevice::WriteOnly));
    sheetFile.write(QByteArray(3000, 'x'));
    sheetFile.close();
    QFileSystemModel model;
    model.setRootPath(dir.path());
    QTRY_VERIFY(!model.index(sheet, 1).data().toString().isEmpty() &&
                !model.index(folder, 2).data().toString().isEmpty());
    QCOMPARE(model.index(empty, 1).data().toString(), QStringLiteral("0 字节"));
    QCOMPARE(model.index(sheet, 1).data().toString(), QStringLiteral("2.93 KiB"));
    QCOMPARE(model.index(folder, 2).data().toString(), QStringLiteral("文件夹"));
    QCOMPARE(model.index(sheet, 2).data().toString(), QStringLiteral("纯文本文档"));
  }
};

int main(int argc, char** argv) {
  // As on a machine whose session gives no runtime folder; the folder made
  // for it lies in a temporary folder of this run.
  char folder[] = "/tmp/merivant-setup-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  g_tmp = QString::fromLocal8Bit(folder);
  setenv("TMPDIR", folder, 1);
  unsetenv("XDG_RUNTIME_DIR");
  PrepareStartupEnvironment();
  int result = 0;
  {
    QApplication app(argc, argv);
    AppSetupTest test;
    result = QTest::qExec(&test, argc, argv);
  }
  std::filesystem::remove_all(folder);
  return result;
}

#include "app_setup_test.moc"
