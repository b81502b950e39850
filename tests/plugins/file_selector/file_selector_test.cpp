/*
 * Tests the file selector plugin's method channel end to end over a QtMessenger. A caller channel
 * invokes a method, the plugin's channel opens a Qt file dialog, the test drives that dialog, and
 * the reply comes back through a callback that stores it in `reply`. Native dialogs are turned off
 * so the dialogs are ordinary widgets that can be found among the top-level widgets and driven
 * in-process.
 */
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mirabo/engine/method_call.h>
#include <mirabo/engine/qt_messenger.h>
#include <mirabo/plugins/file_selector.h>

#include "event_loop.h"
#include "file_selector_channel.h"

namespace mirabo::plugins {
namespace {

using engine::EncodableList;
using engine::EncodableMap;
using engine::EncodableValue;
using engine::MethodReply;

class FileSelectorTest : public ::testing::Test {
 protected:
  // Set in the constructor so it is in place before any test opens a dialog.
  FileSelectorTest() {
    // Qt's own dialog, so the test can drive it.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  }

  // Calls `method` and returns the dialog it opened, with the reply still pending.
  QFileDialog* open(const std::string& method, const EncodableValue& arguments) {
    // The reply arrives later, once the dialog closes, so the callback only stores it.
    caller.invokeMethod(method, arguments, [this](const MethodReply& r) { reply = r; });
    QFileDialog* dialog = nullptr;
    // Keeps the last visible QFileDialog found; if none shows up before waitUntil gives up,
    // nullptr is returned and each caller asserts on it.
    testing::waitUntil([&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d != nullptr && d->isVisible()) dialog = d;
      return dialog != nullptr;
    });
    return dialog;
  }

  MethodReply waitForReply() {
    testing::waitUntil([&] { return reply.has_value(); });
    // A NO_REPLY error in place of a missing reply makes the comparison fail with a readable value
    // instead of throwing from an empty optional.
    return reply.value_or(MethodReply(engine::MethodError{"NO_REPLY", std::nullopt, {}}));
  }

  engine::QtMessenger messenger;
  // The plugin's channel has to stay alive for the whole test, or calls from `caller` on the same
  // messenger would find no handler.
  std::shared_ptr<engine::MethodChannel> channel = createFileSelectorChannel(messenger);
  engine::MethodChannel caller{messenger, kFileSelectorChannel};
  std::optional<MethodReply> reply;
  QTemporaryDir dir;
};

TEST_F(FileSelectorTest, OpenFileAnswersTheChosenPath) {
  const QString file = dir.filePath("picture.png");
  // Creates the file empty, so the typed path names a file that exists in the temporary folder.
  QFile(file).open(QIODevice::WriteOnly);
  QFileDialog* dialog = open("openFile", EncodableMap{{"title", "Open a picture"}, {"filters", EncodableList{"Images (*.png)"}}});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Open a picture");
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(dialog->nameFilters(), QStringList{"Images (*.png)"});
  // Typed as a user would: the dialog's folder view fills in the background.
  auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(name, nullptr);
  name->setText(file);
  static_cast<QDialog*>(dialog)->accept();  // QFileDialog keeps its override protected
  EXPECT_EQ(waitForReply(), MethodReply(EncodableValue(file.toStdString())));
}

// A rejected dialog answers an empty EncodableValue, which is the channel's null.
TEST_F(FileSelectorTest, SavePathSuggestsTheNameAndCancelAnswersNull) {
  QFileDialog* dialog = open("getSavePath", EncodableMap{{"suggestedName", "drawing.png"}});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  dialog->reject();
  EXPECT_EQ(waitForReply(), MethodReply(EncodableValue()));
}

// Arguments that are not a map, a non-string title, filters that are not a list, and a list
// holding a non-string each give BAD_ARGUMENTS; an unknown method gives not implemented.
TEST_F(FileSelectorTest, MalformedArgumentsAndUnknownMethods) {
  struct Case {
    const char* method;
    EncodableValue arguments;
    MethodReply expected;
  };
  const engine::MethodError bad{"BAD_ARGUMENTS", "The file dialog arguments are malformed.", {}};
  const Case cases[] = {
      {"openFile", std::int64_t{3}, bad},
      {"openFile", EncodableMap{{"title", std::int64_t{1}}}, bad},
      {"getSavePath", EncodableMap{{"filters", "*.png"}}, bad},
      {"openFile", EncodableMap{{"filters", EncodableList{std::int64_t{1}}}}, bad},
      {"pickFolder", {}, engine::MethodNotImplemented{}},
  };
  for (const auto& c : cases) {
    // Cleared first so each case waits for its own reply and not the one left from the case
    // before.
    reply.reset();
    caller.invokeMethod(c.method, c.arguments, [this](const MethodReply& r) { reply = r; });
    EXPECT_EQ(waitForReply(), c.expected) << c.method;
  }
}

}  // namespace
}  // namespace mirabo::plugins
