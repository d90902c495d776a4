// The log file: its place and name, the line format, the level filter, the
// length limit of a message, trimming at the size cap, appending across runs
// and closing when the library is unloaded.
#include "runtime/log.h"

#include <regex>
#include <string>

#include "host_files.h"
#include "host_test.h"
#include "platform/files.h"

namespace ormelle::test {
namespace {

constexpr char kChildFolderVariable[] = "ORMELLE_LOG_CHILD_FOLDER";
constexpr size_t kStampLength = 21;  // "hh:mm:ss yyyy-mm-dd  "

std::string ExeName() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string exe(path);
  return exe.substr(exe.find_last_of('\\') + 1);
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The filter is set by EnableLog only; the lines then go to a folder of
    // the test's own, below folders that do not exist yet.
    om::EnableLog(om::LOG_INFO);
    ASSERT_TRUE(om::OpenLogFile(folder().c_str(), om::kLogSizeCap));
  }
  void TearDown() override { om::CloseLog(); }

  std::string folder() const { return temp_.str() + "\\logs\\deeper"; }
  std::string path() const { return folder() + "\\" + ExeName() + ".omlog"; }
  std::string text() const { return ReadFileText(path()); }

 private:
  TempFolder temp_;
};

TEST_F(LogFileTest, LinesCarryTimeStampAndLevelPrefix) {
  om::WriteLog(om::LOG_INFO, "first %d", 1);
  om::WriteLog(om::LOG_WARNING, "second [%s]", "x");
  om::WriteLog(om::LOG_ERROR, "third");
  om::WriteLog(7, "no prefix");
  const std::regex expected(
      "(\\d\\d:\\d\\d:\\d\\d \\d{4}-\\d\\d-\\d\\d  info: first 1\r\n)"
      "(\\d\\d:\\d\\d:\\d\\d \\d{4}-\\d\\d-\\d\\d  warning: second \\[x\\]\r\n)"
      "(\\d\\d:\\d\\d:\\d\\d \\d{4}-\\d\\d-\\d\\d  error: third\r\n)"
      "(\\d\\d:\\d\\d:\\d\\d \\d{4}-\\d\\d-\\d\\d  no prefix\r\n)");
  EXPECT_TRUE(std::regex_match(text(), expected)) << text();
}

TEST_F(LogFileTest, LevelBelowTheMinimumIsNotWritten) {
  om::EnableLog(om::LOG_ERROR);
  ASSERT_TRUE(om::OpenLogFile(folder().c_str(), om::kLogSizeCap));
  om::WriteLog(om::LOG_INFO, "info");
  om::WriteLog(om::LOG_WARNING, "warning");
  om::WriteLog(om::LOG_ERROR, "error");
  EXPECT_EQ(text().size(), kStampLength + std::string("error: error\r\n").size()) << text();

  om::EnableLog(4);  // above every level the library writes
  ASSERT_TRUE(om::OpenLogFile(folder().c_str(), om::kLogSizeCap));
  om::WriteLog(om::LOG_ERROR, "not written");
  EXPECT_EQ(text().find("not written"), std::string::npos);
}

TEST_F(LogFileTest, MessagesOverTheLimitOrEmptyAreDropped) {
  const std::string fits(om::kLogMessageLimit, 'a');
  const std::string tooLong(om::kLogMessageLimit + 1, 'b');
  om::WriteLog(om::LOG_ERROR, "%s", tooLong.c_str());
  om::WriteLog(om::LOG_ERROR, "%s", "");
  om::WriteLog(om::LOG_ERROR, "%s", fits.c_str());
  const std::string written = text();
  EXPECT_EQ(written.size(), kStampLength + std::string("error: ").size() + fits.size() + 2);
  EXPECT_NE(written.find("error: " + fits + "\r\n"), std::string::npos);
  EXPECT_EQ(written.find('b'), std::string::npos);
}

// Every line appends; the line that takes the file to the cap or beyond
// leaves its newest (size - size / 4) bytes, rounded down to even.
TEST_F(LogFileTest, TrimsToThreeQuartersAtTheCap) {
  constexpr unsigned kCap = 4096;  // also the smallest cap there is
  ASSERT_TRUE(om::OpenLogFile(folder().c_str(), 100));
  std::string before;
  int trims = 0;
  for (int i = 0; i < 400 && trims < 3; ++i) {
    // Lines of odd and even lengths, so that the rounding shows.
    const std::string message = "line " + std::to_string(i) + " " + std::string(i % 7, '*');
    om::WriteLog(om::LOG_ERROR, "%s", message.c_str());
    const std::string after = text();
    const size_t lineLength = kStampLength + std::string("error: ").size() + message.size() + 2;
    ASSERT_GE(after.size(), lineLength);
    const std::string line = after.substr(after.size() - lineLength);
    const std::string untrimmed = before + line;
    if (untrimmed.size() < kCap) {
      ASSERT_TRUE(after == untrimmed) << "line " << i;
    } else {
      const size_t keep = (untrimmed.size() - untrimmed.size() / 4) & ~size_t{1};
      ASSERT_EQ(after.size(), keep) << "line " << i;
      ASSERT_TRUE(after == untrimmed.substr(untrimmed.size() - keep)) << "line " << i;
      ++trims;
    }
    before = after;
  }
  EXPECT_EQ(trims, 3);
}

// Not run by itself: the next test starts the program again with this test
// alone, as a second run of the same host.
TEST(LogChild, DISABLED_WritesOneLine) {
  char folder[MAX_PATH] = {};
  ASSERT_NE(::GetEnvironmentVariableA(kChildFolderVariable, folder, MAX_PATH), 0u);
  om::EnableLog(om::LOG_ERROR);
  ASSERT_TRUE(om::OpenLogFile(folder, om::kLogSizeCap));
  om::WriteLog(om::LOG_ERROR, "run %lu", ::GetCurrentProcessId());
  om::CloseLog();
}

TEST(LogRuns, TwoRunsAppendToTheSameFile) {
  TempFolder temp;
  ASSERT_TRUE(::SetEnvironmentVariableA(kChildFolderVariable, temp.str().c_str()));
  char exe[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
  const std::string command = std::string("\"") + exe +
                              "\" --gtest_also_run_disabled_tests"
                              " --gtest_filter=LogChild.DISABLED_WritesOneLine";
  for (int run = 0; run < 2; ++run) ASSERT_EQ(RunProgram(command).exitCode, 0);
  ::SetEnvironmentVariableA(kChildFolderVariable, nullptr);

  const std::string text = ReadFileText(temp.str() + "\\" + ExeName() + ".omlog");
  const std::regex line("\\d\\d:\\d\\d:\\d\\d \\d{4}-\\d\\d-\\d\\d  error: run \\d+\r\n");
  const auto lines =
      std::distance(std::sregex_iterator(text.begin(), text.end(), line), std::sregex_iterator());
  EXPECT_EQ(lines, 2) << text;
}

// The library closes its log when it is unloaded, and not before.
TEST(LogUnload, DllClosesTheFileWhenUnloaded) {
  TempFolder skin;
  skin.Write("a.xml", R"(<theme><manifest log="true"/></theme>)");
  const ProgramResult result =
      RunProgram("\"" + ExeFolder() + "log_unload_host.exe\" \"" + skin.str() + "\"");
  EXPECT_EQ(result.exitCode, 0) << "1 no library, 2 no line, 3 not held open, 4 still open";
}

TEST(CreateDirectoryChain, MakesEveryMissingFolder) {
  TempFolder temp;
  const std::string deep = temp.str() + "\\a\\b/c";
  EXPECT_TRUE(om::CreateDirectoryChain(deep.c_str()));
  EXPECT_TRUE(om::CreateDirectoryChain(deep.c_str()));  // existing already
  const std::string file = temp.Write("plain", "x");
  EXPECT_FALSE(om::CreateDirectoryChain(file.c_str()));
  EXPECT_FALSE(om::CreateDirectoryChain((file + "\\below").c_str()));
}

TEST(GetHostFolder, IsTheExecutablesFolder) {
  EXPECT_EQ(om::GetHostFolder(), ExeFolder());
}

}  // namespace
}  // namespace ormelle::test
