#include "gui/shell/app_setup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QTranslator>

#include "gui/shell/dialogs.h"
#include "shell/shell_calculator.h"

namespace merivant::gui {

bool InstallChineseTranslations(QApplication& app) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
    delete translator;
    return false;
  }
  app.installTranslator(translator);
  return true;
}

void UseChineseLocale() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

void StartCalculator(QWidget* parent) {
  const QByteArray path = qgetenv("PATH");
  std::optional<std::string> program =
      FindCalculator(std::string_view(path.constData(), size_t(path.size())), CalculatorCandidates());
  // No shell: the path found is started as it is, with no arguments.
  if (program && QProcess::startDetached(QString::fromStdString(*program), {})) return;
  Dialogs().message(parent,
                    QStringLiteral("没有找到计算器程序。请安装一个桌面计算器（例如 gnome-calculator、"
                                   "kcalc 或 galculator），并确认它在程序搜索路径 PATH 中。"));
}

}  // namespace merivant::gui
