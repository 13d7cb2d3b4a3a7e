// The desktop program's own world for one test: a start folder (made the current folder, as the
// program takes it from there), its profile, settings and runtime folders, and a home for a run of
// the real program beside the test.
#pragma once

#include <sys/stat.h>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <source_location>

#include "support/temp_dir.h"
#include "ui/document/qt_path.h"
#include "ui/shell/application.h"

namespace trovane::testing {

class AppSandbox {
  public:
    AppSandbox() : m_previous(std::filesystem::current_path()) {
        for (const std::filesystem::path& folder : {start, config, setting, runtime, home}) {
            std::filesystem::create_directories(folder);
        }
        ::chmod(runtime.c_str(), 0700);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ToQString(config));
        std::filesystem::current_path(start);
    }
    ~AppSandbox() { std::filesystem::current_path(m_previous); }
    AppSandbox(const AppSandbox&) = delete;
    AppSandbox& operator=(const AppSandbox&) = delete;

    // The application of this sandbox, not started yet.
    std::unique_ptr<Application> MakeApp() const {
        return std::make_unique<Application>(setting, ToQString(runtime));
    }

    // The application started as the desktop starts it, with the document named on its command
    // line if any. When its main window does not come up the test fails there, and this is null.
    std::unique_ptr<Application> StartApp(
        const std::optional<std::filesystem::path>& commandLineFile = std::nullopt,
        std::source_location caller = std::source_location::current()) const {
        auto app = MakeApp();
        if (!QTest::qCompare(app->Start(commandLineFile), StartResult::kRunning,
                             "app->Start(commandLineFile)", "StartResult::kRunning",
                             caller.file_name(), static_cast<int>(caller.line()))) {
            return nullptr;
        }
        return app;
    }

    // A run of the real program in this sandbox.
    // The program runs in the start folder unless folder names another.
    QProcess* StartProgram(const QString& program, const QStringList& args, QObject* parent,
                           const QString& folder = QString()) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", ToQString(home));
        env.insert("XDG_CONFIG_HOME", ToQString(config));
        env.insert("XDG_RUNTIME_DIR", ToQString(runtime));
        env.insert("TROVANE_SETTING_DIR", ToQString(setting));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        auto* process = new QProcess(parent);
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(folder.isEmpty() ? ToQString(start) : folder);
        process->start(program, args);
        return process;
    }

    // True when an instance answers on the guard's socket (it is asked nothing).
    bool InstanceListens() const {
        QLocalSocket socket;
        socket.connectToServer(ToQString(runtime / SingleInstanceGuard::kName));
        return socket.waitForConnected(200);
    }

    TempDir dir;
    std::filesystem::path start = dir / "start";
    std::filesystem::path config = dir / "config";
    std::filesystem::path setting = dir / "setting";
    std::filesystem::path runtime = dir / "runtime";
    std::filesystem::path home = dir / "home";

  private:
    std::filesystem::path m_previous;
};

}  // namespace trovane::testing
