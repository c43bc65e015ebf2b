#include "gui/shell/app_setup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QTranslator>

#include "gui/shell/dialogs.h"
#include "shell/shell_calculator.h"

namespace merivant::gui {

namespace {

// Qt 6 asks for the file type names of its file dialog ("Folder", "Drive",
// "%1 File") in the context QAbstractFileIconProvider; the Chinese catalog
// still holds them under QFileDialog, where Qt 5 asked. Those are looked up
// there when the catalog has none of their own.
class MovedFileTypeNames : public QTranslator {
 public:
  MovedFileTypeNames(const QTranslator* catalog, QObject* parent) : QTranslator(parent), catalog_(catalog) {}
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* disambiguation,
                    int n) const override {
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
    const QString own = catalog_->translate(context, source, disambiguation, n);
    return own.isEmpty() ? catalog_->translate("QFileDialog", source, disambiguation, n) : own;
  }

 private:
  const QTranslator* catalog_;
};

}  // namespace

bool InstallChineseTranslations(QApplication& app) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
    delete translator;
    return false;
  }
  app.installTranslator(translator);
  app.installTranslator(new MovedFileTypeNames(translator, &app));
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
