#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>

#include "../../core/shell/little_memory.h"
#include "gui/shell/fonts.h"
#include "gui/shell/report_commands.h"
#include "gui/shell/report_printer.h"
#include "model/text_file.h"
#include "message_box_gestures.h"
#include "printed_pdf.h"
#include "scripted_dialogs.h"

using namespace merivant;
using namespace merivant::gui;

namespace {

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The words of printed and text lines alike. A CJK font may give a glyph the
// code of a radical of the same shape (U+2F0A for 入, U+2EDB for 风), and the
// PDF then names that code: such a character stands for the one in the text.
bool SameWords(const QList<QStringList>& printed, const QList<QStringList>& text) {
  const auto same = [](const QString& p, const QString& t) {
    if (p.size() != t.size()) return false;
    for (qsizetype i = 0; i < p.size(); ++i)
      if (p[i] != t[i] && !(p[i].unicode() >= 0x2E80 && p[i].unicode() <= 0x2FDF)) return false;
    return true;
  };
  for (qsizetype i = 0; i < qMax(printed.size(), text.size()); ++i) {
    const QStringList p = printed.value(i), t = text.value(i);
    if (p.size() != t.size() || !std::equal(p.begin(), p.end(), t.begin(), same)) {
      qWarning("line %d printed as \"%s\", in the text \"%s\"", int(i + 1), qPrintable(p.join(' ')),
               qPrintable(t.join(' ')));
      return false;
    }
  }
  return true;
}

QStringList Texts(const QList<PdfWord>& words) {
  QStringList texts;
  for (const PdfWord& w : words) texts << w.text;
  return texts;
}

// The design sheet of the deck design_and_check, as the pane shows it.
QString DesignAndCheckSheet() {
  std::string sheet;
  for (const char* part : {"sdata.tmp", "szhu.tmp", "sfu.tmp"}) {
    QFile f(QStringLiteral(MERIVANT_TEST_DATA "/reference/design_and_check/") + QLatin1String(part));
    if (!f.open(QIODevice::ReadOnly)) return {};
    sheet += f.readAll().toStdString();
  }
  std::string text;
  if (!merivant::Gb18030ToUtf8(sheet, text)) return {};
  return QString::fromStdString(merivant::ToLf(text));
}

// Runs check in a child process that has no more than room bytes of memory
// left; its exit code (0 when check held, 1 when not, 2 when the memory could
// not be limited, 3 when check threw), -1 when it did not end by itself.
int WithLittleMemory(std::size_t room, const std::function<bool()>& check) {
  const pid_t child = ::fork();
  if (child == 0) {
    // No test framework in the child: its result is the exit code alone.
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS}) std::signal(signal, SIG_DFL);
    if (!merivant::testing::LeaveLittleMemory(room)) ::_exit(2);
    try {
      ::_exit(check() ? 0 : 1);
    } catch (...) {
      ::_exit(3);
    }
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

class ReportCommandsTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  QWidget* window_ = nullptr;
  QPlainTextEdit* pane_ = nullptr;
  ReportCommands* report_ = nullptr;
  ScriptedDialogs* dialogs_ = nullptr;
  ScopedDialogs* scope_ = nullptr;

  QString path(const QString& name) const { return dir_.filePath(name); }

  // The pane holds the file a.txt ("one") and an unsaved edit; the file's path.
  QString openWithAnEdit() {
    const QString file = path("a.txt");
    Write(file, "one\r\n");
    dialogs_->openNames << file;
    if (!report_->open()) return {};
    pane_->appendPlainText("edit");
    return file;
  }

  // The printer prints into a PDF file on A4; its path.
  QString printIntoPdf() {
    const QString pdf = path("printed.pdf");
    SetPrinterFactory([pdf] { return PdfPrinter(pdf); });
    return pdf;
  }

  // Prints the text as the pane holds it into a PDF on A4 and reads it back.
  QList<QList<PdfWord>> printed(const QString& text) {
    const QString pdf = printIntoPdf();
    report_->putDesignSheet(text);
    if (!report_->print()) return {};
    return PdfRows(pdf);
  }

  static QString Numbered(int lines) {
    QStringList text;
    for (int i = 1; i <= lines; ++i) text << QString("第 %1 行  D1 = 21.5 ").arg(i);
    return text.join('\n');
  }

 private Q_SLOTS:
  void init() {
    window_ = new QWidget;
    pane_ = new QPlainTextEdit(window_);
    pane_->setFont(DefaultReportFont());
    report_ = new ReportCommands(pane_, window_);
    dialogs_ = new ScriptedDialogs;
    scope_ = new ScopedDialogs(dialogs_);
  }
  void cleanup() {
    delete scope_;
    delete dialogs_;
    delete window_;
    SetPrinterFactory({});
  }

  // Open then Save unchanged: the same bytes plus one CR LF, each time round.
  void roundTripByteForByte_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("GBK sheet") << QByteArray("\xB5\xE7\xBB\xFA  D1 = 21 \r\n\xB6\xA8\xD7\xD3\r\n");
    QTest::newRow("UTF-8") << QByteArray("电机 η=0.87\r\n定子\r\n");
    QTest::newRow("tabs and no-break space") << QByteArray("a\tb\xC2\xA0" "c\r\n");
    QTest::newRow("no final line end") << QByteArray("a\r\nb");
    QTest::newRow("blank lines") << QByteArray("\r\n\r\nx\r\n\r\n");
    QTest::newRow("empty") << QByteArray();
  }
  void roundTripByteForByte() {
    QFETCH(QByteArray, bytes);
    const QString file = path("r.txt");
    Write(file, bytes);
    dialogs_->openNames << file;
    QVERIFY(report_->open());
    QVERIFY(!report_->state().ReportModified);
    QCOMPARE(report_->save(), SaveOutcome::Saved);
    QCOMPARE(Read(file), bytes + "\r\n");
    dialogs_->openNames << file;
    QVERIFY(report_->open());
    QCOMPARE(report_->save(), SaveOutcome::Saved);
    QCOMPARE(Read(file), bytes + "\r\n\r\n");
    QVERIFY(dialogs_->messages().isEmpty());
  }

  void openChangesStateOnlyWhenAFileWasRead() {
    const QString file = path("a.txt");
    Write(file, "one\r\n");
    dialogs_->openNames << file;
    QVERIFY(report_->open());
    QCOMPARE(report_->text(), QString("one\n"));
    QCOMPARE(QString::fromStdString(report_->state().ReportPath), file);
    QVERIFY(report_->state().ReportFromFile);

    // Cancelled dialog: nothing changes, Save still writes to that file.
    QVERIFY(!report_->open());
    QCOMPARE(QString::fromStdString(report_->state().ReportPath), file);
    pane_->appendPlainText("two");
    QVERIFY(report_->state().ReportModified);
    QCOMPARE(report_->save(), SaveOutcome::Saved);
    QCOMPARE(Read(file), QByteArray("one\r\n\r\ntwo\r\n"));

    // A file that cannot be read: a message, and pane and state as they were.
    dialogs_->openNames << path("missing-folder/x.txt");
    QVERIFY(!report_->open());
    QCOMPARE(dialogs_->messages(),
             QStringList{"message: 无法打开文件 " + path("missing-folder/x.txt") +
                         "。\n文件或文件夹不存在"});
    QCOMPARE(report_->text(), QString("one\n\ntwo"));
    QCOMPARE(QString::fromStdString(report_->state().ReportPath), file);
  }

  // Devices and named pipes are refused at once with the reason; the pane
  // keeps its text and its file.
  void openRefusesWhatIsNotARegularFile_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("/dev/zero") << "/dev/zero";
    QTest::newRow("a link to /dev/zero") << "zero.txt";
    QTest::newRow("a named pipe without a writer") << "pipe";
    QTest::newRow("/dev/null") << "/dev/null";
  }
  void openRefusesWhatIsNotARegularFile() {
    QFETCH(QString, name);
    const QString file = path("a.txt");
    Write(file, "one\r\n");
    dialogs_->openNames << file;
    QVERIFY(report_->open());
    QVERIFY(QFile::link("/dev/zero", path("zero.txt")) || QFile::exists(path("zero.txt")));
    QVERIFY(mkfifo(path("pipe").toLocal8Bit().constData(), 0600) == 0 || QFile::exists(path("pipe")));

    const QString chosen = name.startsWith('/') ? name : path(name);
    dialogs_->openNames << chosen;
    QVERIFY(!report_->open());
    QCOMPARE(dialogs_->messages(), QStringList{"message: 无法打开文件 " + chosen + "。\n这不是一个普通文件"});
    QCOMPARE(report_->text(), QString("one\n"));
    QCOMPARE(QString::fromStdString(report_->state().ReportPath), file);
  }

  // A file over 8 MB is refused before it is read, with its size and the
  // limit; the pane keeps its text, its file and its unsaved edit.
  void openRefusesAFileOverTheSizeLimit() {
    const QString file = openWithAnEdit();
    const QString big = path("big.txt");
    Write(big, "");
    std::filesystem::resize_file(big.toStdString(), 200 * 1024 * 1024);
    dialogs_->answers << false;
    dialogs_->openNames << big;
    QVERIFY(!report_->open());
    QCOMPARE(dialogs_->messages(),
             QStringList{"message: 无法打开文件 " + big + "。\n文件大小 200 MB，超过了能打开的上限 8 MB"});
    QCOMPARE(report_->text(), QString("one\n\nedit"));
    QCOMPARE(QString::fromStdString(report_->state().ReportPath), file);
    QVERIFY(report_->state().ReportModified);
  }

  // Out of memory while opening or saving: a message, and the program goes
  // on with the pane, its file and its edit as they were.
  void runningOutOfMemoryLosesNoEdit() {
    const QString file = openWithAnEdit();
    const QString before = report_->text();
    // No room to read the file; room to read it, but not for the pane to
    // take it (Qt's text document would crash there).
    const struct {
      int fileMb, roomMb;
    } opens[] = {{3, 2}, {2, 12}};
    for (const auto& open : opens) {
      const QString big = path(QString("big%1.txt").arg(open.fileMb));
      Write(big, QByteArray("xxxxxxxxx\n").repeated(open.fileMb * 1024 * 1024 / 10));
      QCOMPARE(WithLittleMemory(open.roomMb * 1024 * 1024, [&] {
                 dialogs_->answers << false;
                 dialogs_->openNames << big;
                 return !report_->open() && report_->text() == before &&
                        report_->state().ReportModified &&
                        dialogs_->messages() == QStringList{"message: 无法打开文件 " + big + "。\n内存不足"};
               }),
               0);
    }

    // Too much text in the pane to be copied for the save.
    pane_->setPlainText(QString("yyyyyyyyy\n").repeated(300000));
    QCOMPARE(WithLittleMemory(2 * 1024 * 1024, [&] {
               return report_->save() == SaveOutcome::Failed && report_->state().ReportModified &&
                      dialogs_->messages() ==
                          QStringList{"message: 无法保存文件 " + file + "，原来的文件没有改动。\n内存不足"};
             }),
             0);
    QCOMPARE(Read(file), QByteArray("one\r\n"));
  }

  void openingANewNameCreatesAnEmptyFile() {
    const QString file = path("new.txt");
    dialogs_->openNames << file;
    QVERIFY(report_->open());
    QVERIFY(QFile::exists(file));
    QCOMPARE(report_->text(), QString());
    QVERIFY(report_->state().ReportFromFile);
  }

  void openOverChangedTextAsksFirst() {
    report_->putDesignSheet("sheet\n");
    const QString other = path("other.txt");
    Write(other, "x\r\n");

    // A sheet of the program's can be shown again: no question.
    dialogs_->openNames << other;
    QVERIFY(report_->open());
    QVERIFY(dialogs_->log.filter("ask: ").isEmpty());
    QCOMPARE(report_->text(), QString("x\n"));

    // Text the user changed: asked; No lets it go.
    pane_->appendPlainText("edit");
    dialogs_->answers << false;
    dialogs_->openNames << other;
    QVERIFY(report_->open());
    QCOMPARE(dialogs_->log.filter("ask: "), QStringList{"ask: 保存所作的修改吗?"});
    QCOMPARE(report_->text(), QString("x\n"));

    // Yes, but the save fails: the open does not happen.
    pane_->appendPlainText("edit");
    dialogs_->log.clear();
    dialogs_->answers << true;
    dialogs_->openNames << other;
    // The text has its own file, so Yes saves to it without a dialog; make
    // that file unwritable by replacing it with a folder.
    QVERIFY(QFile::remove(other));
    QVERIFY(QDir().mkpath(other + "/sub"));
    QVERIFY(!report_->open());
    QCOMPARE(dialogs_->log.first(), QString("ask: 保存所作的修改吗?"));
    QCOMPARE(dialogs_->messages().size(), 1);
    QCOMPARE(report_->text(), QString("x\n\nedit"));
    QVERIFY(report_->state().ReportModified);
    QVERIFY(!dialogs_->log.join('|').contains("open:"));
  }

  // Escape or the close box at the question before the pane's text is
  // replaced (by a file, by a design sheet): nothing is saved, nothing
  // replaced; the file dialog does not come up.
  void replacingQuestionDismissedKeepsTheText_data() {
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<int>("gesture");
    QTest::newRow("open, Escape") << false << int(Gesture::Escape);
    QTest::newRow("open, close box") << false << int(Gesture::CloseBox);
    QTest::newRow("design sheet, Escape") << true << int(Gesture::Escape);
    QTest::newRow("design sheet, close box") << true << int(Gesture::CloseBox);
  }
  void replacingQuestionDismissedKeepsTheText() {
    QFETCH(bool, sheet);
    QFETCH(int, gesture);
    const QString mine = path("mine.txt");
    Write(mine, "mine\r\n");
    dialogs_->openNames << mine;
    QVERIFY(report_->open());
    pane_->appendPlainText("edit");
    const QString before = report_->text();
    dialogs_->log.clear();
    dialogs_->openNames << path("never-opened.txt");
    dialogs_->realGuardedQuestions = true;
    NextMessageBox user{Gesture(gesture)};
    QVERIFY(sheet ? !report_->showDesignSheet("sheet") : !report_->open());
    QVERIFY(user.seen);
    QCOMPARE(user.text, QString("保存所作的修改吗?"));
    QVERIFY(!user.stayedUp);
    QCOMPARE(dialogs_->log.filter("ask: "), QStringList{"ask: 保存所作的修改吗?"});
    QVERIFY(dialogs_->log.filter("open: ").isEmpty());
    QVERIFY(dialogs_->log.filter("save: ").isEmpty());
    QCOMPARE(dialogs_->messages(),
             sheet ? QStringList{"message: " + QString::fromUtf8(kSheetNotShownMessage.data())} : QStringList{});
    QCOMPARE(report_->text(), before);
    QVERIFY(report_->state().ReportModified);
    QCOMPARE(QString::fromStdString(report_->state().ReportPath), QFileInfo(mine).absoluteFilePath());
    QCOMPARE(Read(mine), QByteArray("mine\r\n"));
    QVERIFY(!QFile::exists(path("never-opened.txt")));
  }

  // A design sheet shown again replaces the program's own sheet without a
  // question; text the user changed is asked for, and kept with a message
  // when Yes does not end in a save.
  void showingASheetAsksOnlyForTheUsersChanges_data() {
    QTest::addColumn<bool>("userEdits");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("saveName");  // empty: the save dialog is cancelled
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("messages");
    const QString notShown = "message: " + QString::fromUtf8(kSheetNotShownMessage.data());
    QTest::newRow("the program's sheet again") << false << QList<bool>{} << "" << true << QStringList{};
    QTest::newRow("edited, No") << true << QList<bool>{false} << "" << true << QStringList{};
    QTest::newRow("edited, Yes, saved") << true << QList<bool>{true} << "saved.txt" << true
                                        << QStringList{};
    QTest::newRow("edited, Yes, dialog cancelled")
        << true << QList<bool>{true} << "" << false << QStringList{notShown};
    QTest::newRow("edited, Yes, save fails")
        << true << QList<bool>{true} << "no-folder/x.txt" << false
        << QStringList{"message: 无法保存文件 " + path("no-folder/x.txt") +
                           "，原来的文件没有改动。\n文件或文件夹不存在",
                       notShown};
  }
  void showingASheetAsksOnlyForTheUsersChanges() {
    QFETCH(bool, userEdits);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, saveName);
    QFETCH(bool, shown);
    QFETCH(QStringList, messages);
    QVERIFY(report_->showDesignSheet("sheet 1"));
    if (userEdits) pane_->appendPlainText("note");
    const QString before = report_->text();
    for (bool a : answers) dialogs_->answers << a;
    if (!saveName.isEmpty()) dialogs_->saveNames << path(saveName);
    QCOMPARE(report_->showDesignSheet("sheet 2"), shown);
    QCOMPARE(dialogs_->log.filter("ask: "),
             userEdits ? QStringList{"ask: 文件未保存,是否存盘?"} : QStringList{});
    QCOMPARE(dialogs_->messages(), messages);
    QCOMPARE(report_->text(), shown ? QString("sheet 2") : before);
    // Shown or kept, an unsaved text still counts as unsaved at exit.
    QVERIFY(report_->state().ReportModified);
    QCOMPARE(report_->state().ReportEdited, !shown);
  }

  void saveAsNamesTheFileOnlyAfterItWasWritten() {
    report_->putDesignSheet("电机\n");
    QVERIFY(report_->state().ReportModified);
    QVERIFY(!report_->state().ReportFromFile);

    // Save without a file of its own is Save As, with the default name.
    QCOMPARE(report_->save(), SaveOutcome::Cancelled);
    QCOMPARE(dialogs_->log.last(), QString("save: 文本文件(*.txt) 电机数据"));
    QVERIFY(report_->state().ReportPath.empty());

    // A failing write: a message; no path, flags unchanged.
    dialogs_->saveNames << path("no-folder/电机数据");
    QCOMPARE(report_->saveAs(), SaveOutcome::Failed);
    QCOMPARE(dialogs_->messages(),
             QStringList{"message: 无法保存文件 " + path("no-folder/电机数据") +
                         "，原来的文件没有改动。\n文件或文件夹不存在"});
    QVERIFY(report_->state().ReportPath.empty());
    QVERIFY(report_->state().ReportModified);
    QVERIFY(!report_->state().ReportFromFile);

    const QString file = path("电机数据");
    dialogs_->saveNames << file;
    QCOMPARE(report_->save(), SaveOutcome::Saved);
    QCOMPARE(Read(file), QByteArray("\xB5\xE7\xBB\xFA\r\n\r\n"));
    QCOMPARE(QString::fromStdString(report_->state().ReportPath), file);
    QVERIFY(report_->state().ReportFromFile);
    QVERIFY(!report_->state().ReportModified);

    // From now on Save writes there without a dialog.
    dialogs_->log.clear();
    QCOMPARE(report_->save(), SaveOutcome::Saved);
    QVERIFY(dialogs_->log.isEmpty());
  }

  // Where the old content could not be put back, the message does not say
  // the old file is unchanged; it names the copy instead.
  void failedWriteInPlaceSaysWhereTheOldContentIs() {
    const QString file = path("p.txt");
    Write(file, "old\r\n");
    dialogs_->openNames << file;
    QVERIFY(report_->open());
    pane_->appendPlainText("a longer text than before");
    TextFileCalls().makeTemporary = [](char*) { errno = EACCES; return -1; };
    TextFileCalls().writeAt = [](int, const void*, size_t, off_t) -> ssize_t {
      errno = EIO;
      return -1;
    };
    QCOMPARE(report_->save(), SaveOutcome::Failed);
    ResetTextFileCalls();
    const QString said = dialogs_->messages().value(0);
    QVERIFY2(said.startsWith("message: 无法保存文件 " + file + "。\n读写设备时出错。原来的内容没能写回文件，它的副本保存在 "),
             qPrintable(said));
    const QString copy = said.mid(said.lastIndexOf(' ') + 1);
    QCOMPARE(Read(copy), QByteArray("old\r\n"));
    QFile::remove(copy);
    QVERIFY(report_->state().ReportModified);
  }

  void emptyPane() {
    QCOMPARE(report_->saveAs(), SaveOutcome::Cancelled);
    QVERIFY(dialogs_->log.isEmpty());  // no dialog at all
    const QString file = path("e.txt");
    Write(file, "");
    dialogs_->openNames << file;
    QVERIFY(report_->open());
    QCOMPARE(report_->save(), SaveOutcome::Saved);  // its own file: one CR LF
    QCOMPARE(Read(file), QByteArray("\r\n"));
    QVERIFY(!report_->print());
  }

  void fontIsNoChangeOfTheTextAndTheDialogRemembersIt() {
    const QString file = path("f.txt");
    Write(file, "x\r\n");
    dialogs_->openNames << file;
    QVERIFY(report_->open());
    QCOMPARE(report_->lastFontChoice().font.family(), DefaultReportFont().family());

    FontChoice choice{QFont("Noto Sans CJK SC", 16), QColor(Qt::red)};
    choice.font.setBold(true);
    choice.font.setUnderline(true);
    dialogs_->fonts << choice;
    QVERIFY(report_->chooseFont());
    QCOMPARE(pane_->font().pointSize(), 16);
    QVERIFY(pane_->font().bold());
    QVERIFY(pane_->font().underline());
    QCOMPARE(pane_->palette().color(QPalette::Text), QColor(Qt::red));
    QVERIFY(!report_->state().ReportModified);

    pane_->setFont(QFont("Noto Sans CJK SC", 9));
    dialogs_->fonts << std::nullopt;
    QVERIFY(!report_->chooseFont());
    QCOMPARE(dialogs_->lastFontOffered.font.pointSize(), 16);  // the last choice, not the pane's font
    QCOMPARE(dialogs_->lastFontOffered.color, QColor(Qt::red));
    QCOMPARE(pane_->font().pointSize(), 9);
  }

  void printsIntoAPdfAndBreaksPages() {
    const QString pdf = path("out.pdf");
    SetPrinterFactory([pdf] {
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(pdf);
      return printer;
    });
    QStringList lines;
    for (int i = 1; i <= 150; ++i) lines << QString("第 %1 行  D1 = 21.5 ").arg(i);
    report_->putDesignSheet(lines.join('\n'));
    QVERIFY(report_->print());
    const QByteArray one = Read(pdf);
    QVERIFY(one.startsWith("%PDF-"));
    const int pages = PdfPages(one);
    QVERIFY2(pages >= 3 && pages <= 6, QByteArray::number(pages));

    // A line far wider than the page goes on below instead of off the paper.
    report_->putDesignSheet(QString(3000, QChar('8')));
    QVERIFY(report_->print());
    QVERIFY(PdfPages(Read(pdf)) >= 1);
    QVERIFY(dialogs_->messages().isEmpty());
  }

  // A tab is room to the next tab stop of the same printed line, the stops
  // as far apart on paper as in the pane.
  void printedTabIsRoomOnTheSameLine() {
    const QList<QList<PdfWord>> rows = printed("A\tB\tC end\n\tX\nAB\tC");
    QCOMPARE(rows.size(), 3);
    QCOMPARE(Texts(rows[0]), QStringList({"A", "B", "C", "end"}));
    QCOMPARE(Texts(rows[1]), QStringList({"X"}));
    QCOMPARE(Texts(rows[2]), QStringList({"AB", "C"}));
    const double tab = pane_->tabStopDistance() * 72.0 / pane_->logicalDpiX();
    const double left = rows[0][0].left;
    const auto at = [&](const PdfWord& w, double stops) {
      return qAbs(w.left - (left + stops * tab)) < 0.5;
    };
    QVERIFY(at(rows[0][1], 1) && at(rows[0][2], 2) && at(rows[1][0], 1) && at(rows[2][0], 0) &&
            at(rows[2][1], 1));
    // The tabbed line follows at once: no empty line between.
    QVERIFY(qAbs((rows[1][0].top - rows[0][0].top) - (rows[2][0].top - rows[1][0].top)) < 0.5);
  }

  // A line too wide for the page goes on in the next row, broken at a blank:
  // every printed word is a whole word of the text, the continuation starts
  // with "→" at the line's own indentation, and nothing runs off the paper.
  void wideLineBreaksAtABlankAndMarksItsContinuation_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("continued");  // a word that goes on in a continuation row
    // At 12 pt on A4 "冲片材料费 143.78 元" ends beyond the right margin.
    QTest::newRow("design sheet of design_and_check") << DesignAndCheckSheet() << "143.78";
    QTest::newRow("numbers one blank apart")
        << QString("  12.345").repeated(30) + "\n  next line" << "12.345";
  }
  void wideLineBreaksAtABlankAndMarksItsContinuation() {
    QFETCH(QString, text);
    QFETCH(QString, continued);
    QVERIFY(!text.isEmpty());
    pane_->setFont(DefaultReportFont());
    const QList<QList<PdfWord>> rows = printed(text);
    QVERIFY(!rows.isEmpty());

    QList<QStringList> expected;
    for (const QString& line : text.split('\n')) {
      const QStringList words = line.split(QRegularExpression("[ \t\u3000]+"), Qt::SkipEmptyParts);
      if (!words.isEmpty()) expected << words;
    }
    const double rightMargin = QPageSize(QPageSize::A4).size(QPageSize::Point).width() - 15 * 72 / 25.4;
    QList<QStringList> lines;
    double lineLeft = 0;
    int continuations = 0;
    bool continuedWordOnAContinuation = false;
    for (const QList<PdfWord>& row : rows) {
      for (const PdfWord& w : row) QVERIFY2(w.right <= rightMargin + 0.5, qPrintable(w.text));
      if (row.first().text != QStringLiteral("→")) {
        lines << Texts(row);
        lineLeft = row.first().left;
        continue;
      }
      ++continuations;
      QVERIFY(!lines.isEmpty());
      QVERIFY2(qAbs(row.first().left - lineLeft) < 0.5, qPrintable(Texts(row).join(' ')));
      lines.last() << Texts(row.mid(1));
      continuedWordOnAContinuation = continuedWordOnAContinuation || Texts(row).contains(continued);
    }
    QVERIFY(SameWords(lines, expected));
    QVERIFY(continuations > 0);
    QVERIFY(continuedWordOnAContinuation);
  }

  // The rows of the text fill the pages and the last page ends with its last
  // row that has anything on it: no empty page follows, also after the line
  // end every design sheet ends with. Blank rows inside the text are rows.
  void noEmptyPageAfterTheLastRow() {
    const QString pdf = printIntoPdf();
    report_->putDesignSheet(Numbered(100));
    QVERIFY(report_->print());
    const QList<PdfRowList> pages = PdfPageRows(pdf);
    QVERIFY(!pages.isEmpty());
    const int perPage = int(pages.first().size());
    QCOMPARE(perPage, 43);  // A4 at 12 pt
    const struct {
      QString text;
      int pages;
    } cases[] = {
        {Numbered(perPage) + "\n", 1},
        {Numbered(perPage), 1},
        {Numbered(perPage) + "\n\n  \n\t\n", 1},
        {Numbered(perPage + 1) + "\n", 2},
        {"x" + QString("\n").repeated(perPage) + "y", 2},
    };
    for (const auto& c : cases) {
      report_->putDesignSheet(c.text);
      QVERIFY(report_->print());
      QCOMPARE(PdfPages(Read(pdf)), c.pages);
    }
  }

  // At the font dialog's largest sizes a number narrower than a row is never
  // split: every run of Latin letters, digits and signs that holds a digit is
  // printed whole, as often as the sheet holds it.
  void largeFontsNeverSplitANumber_data() {
    QTest::addColumn<int>("points");
    QTest::newRow("36 pt") << 36;
    QTest::newRow("72 pt") << 72;
  }
  void largeFontsNeverSplitANumber() {
    QFETCH(int, points);
    pane_->setFont(SheetFont(points));
    const QString sheet = DesignAndCheckSheet();
    QVERIFY(!sheet.isEmpty());
    QStringList rows;
    for (const QList<PdfWord>& row : printed(sheet)) rows << Texts(row).join(' ');
    QVERIFY(!rows.isEmpty());
    const auto numbers = [](const QStringList& texts) {
      static const QRegularExpression number(QStringLiteral("[!-~]*[0-9][!-~]*"));
      QStringList found;
      for (const QString& text : texts)
        for (auto m = number.globalMatch(text); m.hasNext();) found << m.next().captured();
      found.sort();
      return found;
    };
    QCOMPARE(numbers(rows), numbers(sheet.split('\n')));
  }

  // 取消 stops a print. While the lines are laid out nothing is begun, and
  // a file standing where the print goes stays as it was; between pages the
  // document ends and its half-written file is removed. A cancelled print is
  // no success and says nothing; the next one is whole.
  void cancelledPrintIsNoPrint_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("fileKept");
    QTest::newRow("while the lines are laid out") << "正在准备打印" << true;
    QTest::newRow("at page 3") << "正在打印第 3 页，共 10 页" << false;
  }
  void cancelledPrintIsNoPrint() {
    QFETCH(QString, label);
    QFETCH(bool, fileKept);
    const QString pdf = printIntoPdf();
    Write(pdf, "old");
    report_->putDesignSheet(Numbered(400) + "\n");
    bool cancelled = false;
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, this, [&] {
      auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
      if (cancelled || !dialog || !dialog->labelText().startsWith(label)) return;
      auto* button = dialog->findChild<QPushButton*>();
      if (!button || button->text() != QStringLiteral("取消")) return;
      QTest::mouseClick(button, Qt::LeftButton);
      cancelled = true;
    });
    watch.start();
    QVERIFY(!report_->print());
    watch.stop();
    QVERIFY(cancelled);
    QVERIFY(dialogs_->messages().isEmpty());
    QCOMPARE(QFile::exists(pdf), fileKept);
    if (fileKept) QCOMPARE(Read(pdf), QByteArray("old"));
    QVERIFY(report_->print());
    QCOMPARE(PdfPages(Read(pdf)), 10);
  }

  // Whatever name the dialog returns, one with * or ? is no file: 打开 and
  // 另存为 say so and create or write nothing; the pane keeps its text, its
  // file and its edit.
  void namesWithWildcardsNeverBecomeFiles_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("name");
    QTest::newRow("open *.txt") << true << "*.txt";
    QTest::newRow("open a?.txt") << true << "a?.txt";
    QTest::newRow("save as *.txt") << false << "*.txt";
    QTest::newRow("save as 电机数据*") << false << "电机数据*";
  }
  void namesWithWildcardsNeverBecomeFiles() {
    QFETCH(bool, open);
    QFETCH(QString, name);
    const QString file = openWithAnEdit();
    const QString before = report_->text();
    const QString chosen = path(name);
    const QStringList files = QDir(dir_.path()).entryList(QDir::Files);
    dialogs_->log.clear();
    if (open) {
      dialogs_->answers << false;  // the edit need not be saved first
      dialogs_->openNames << chosen;
      QVERIFY(!report_->open());
      QCOMPARE(dialogs_->log.filter("open: "), QStringList{"open: 文本文件(*.txt);;所有文件(*)"});
    } else {
      dialogs_->saveNames << chosen;
      QCOMPARE(report_->saveAs(), SaveOutcome::Failed);
    }
    QCOMPARE(dialogs_->messages(),
             QStringList{QString("message: %1 %2。\n").arg(open ? "无法打开文件" : "无法保存文件", chosen) +
                         QString::fromUtf8(kNamePatternReason.data(), kNamePatternReason.size())});
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), files);
    QCOMPARE(report_->text(), before);
    QCOMPARE(QString::fromStdString(report_->state().ReportPath), file);
    QVERIFY(report_->state().ReportModified);
    QCOMPARE(Read(file), QByteArray("one\r\n"));
  }

  void noPrinterSaysSo() {
    SetPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    report_->putDesignSheet("x");
    QVERIFY(!report_->print());
    QCOMPARE(dialogs_->messages().size(), 1);
    QVERIFY(dialogs_->messages().first().contains("打印机"));
  }
};

QTEST_MAIN(ReportCommandsTest)
#include "report_commands_test.moc"
