#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "event_loop.h"
#include "x11_watcher.h"

namespace mirabo::testing {
namespace {

using namespace std::chrono_literals;

constexpr auto kRunLimit = 60s;

// A copy of the host program in a folder of its own, with a data folder the test fills.
class HostInstall {
 public:
  HostInstall() {
    const QString host = dir_.filePath("mirabo");
    QFile::copy(MIRABO_HOST_PATH, host);
    QFile::setPermissions(host, QFile::permissions(MIRABO_HOST_PATH));
    QDir(dir_.path()).mkpath("data/app_assets");
  }
  QString program() const { return dir_.filePath("mirabo"); }
  QString dataFile(const QString& name) const { return dir_.filePath("data/" + name); }
  QString file(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};

// Runs the host; records every named top-level window mapped while it runs.
class HostRun {
 public:
  HostRun(const QString& program, const QStringList& arguments,
          QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) {
    // These tests close the window at any moment of start-up. Work still waiting then (the
    // splash page's timer, a download) is never resumed, and its coroutine frames go with
    // the process; leak checking of that work belongs to its own tests.
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(program, arguments);
    process_.waitForStarted();
  }
  ~HostRun() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished();
    }
  }

  bool waitForWindow(const std::string& name) {
    return waitUntil([&] { return collect(), !named(name).empty(); }, kRunLimit);
  }
  bool waitForExit() {
    const bool exited = waitUntil([&] { return collect(), process_.state() == QProcess::NotRunning; }, kRunLimit);
    collect();
    return exited;
  }
  int exitCode() const { return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1; }
  std::vector<MappedWindow> named(const std::string& name) const {
    std::vector<MappedWindow> out;
    for (const auto& w : mapped_)
      if (w.name == name) out.push_back(w);
    return out;
  }
  const std::vector<MappedWindow>& mapped() const { return mapped_; }
  X11Watcher& x() { return watcher_; }

 private:
  void collect() {
    for (auto& w : watcher_.newlyMapped()) mapped_.push_back(w);
  }

  X11Watcher watcher_;  // listening before the process starts
  QProcess process_;
  std::vector<MappedWindow> mapped_;
};

TEST(HostProcess, MapsOneWindowTitledMiraboAndClosingItExitsZero) {
  HostRun run(MIRABO_HOST_PATH, {});
  ASSERT_TRUE(run.waitForWindow("mirabo"));
  const auto windows = run.x().viewable("mirabo");
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].width, 1280);
  EXPECT_EQ(windows[0].height, 720);

  run.x().requestClose(windows[0].id);
  ASSERT_TRUE(run.waitForExit());
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_EQ(run.named("mirabo").size(), 1u);
}

TEST(HostProcess, WithoutAUsableModuleExitsOneAndNeverMapsAWindow) {
  struct Case {
    const char* name;
    const char* moduleContent;  // null: no module file at all
  };
  for (const Case& c : {Case{"missing", nullptr}, Case{"notAModule", "this is not a shared library"}}) {
    SCOPED_TRACE(c.name);
    HostInstall install;
    if (c.moduleContent != nullptr) {
      QFile module(install.dataFile("app.so"));
      ASSERT_TRUE(module.open(QIODevice::WriteOnly));
      module.write(c.moduleContent);
    }
    HostRun run(install.program(), {});
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.exitCode(), 1);
    EXPECT_TRUE(run.mapped().empty());
  }
}

TEST(HostProcess, ModuleReceivesTheArgumentsExactlyAndLeavingClosesTheWindow) {
  HostInstall install;
  ASSERT_TRUE(QFile::copy(MIRABO_ARGS_MODULE_PATH, install.dataFile("app.so")));
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("MIRABO_TEST_ARGS_FILE", install.file("args.txt"));

  const QStringList arguments{"first", "second with space", "", "မင်္ဂလာပါ"};
  HostRun run(install.program(), arguments, env);
  ASSERT_TRUE(run.waitForWindow("mirabo"));
  // The module asks the engine to leave the application: the window closes, the host ends.
  ASSERT_TRUE(run.waitForExit());
  EXPECT_EQ(run.exitCode(), 0);

  QFile recorded(install.file("args.txt"));
  ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(recorded.readAll());
  EXPECT_EQ(text, arguments.join('\n') + '\n');
}

}  // namespace
}  // namespace mirabo::testing
