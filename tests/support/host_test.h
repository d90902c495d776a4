// Shared fixtures of the tests. A test is a small host: it writes a skin into
// a temporary folder, creates real windows, sends real input and checks
// pixels, messages and results.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace ormelle::test {

// The number of live GDI objects of this process. GetGuiResources is not
// reliable under Wine; probing the handle table is.
int CountGdiObjects();

// Dispatches every message that is waiting.
void PumpMessages();

// Tests that run beside the pointer tests (those without POINTER) put their
// visible windows at this point and below it to the right, where the pointer
// tests put none: a window over another process's window covers the pixels
// that test reads, slips under its pointer and makes the system recompute its
// visible regions, objects that its leak count then finds.
inline constexpr POINT kBesideOrigin{880, 640};

// Moves the real pointer to a point of the screen and waits until it rests
// there and seen() holds, and both go on holding for a moment. Under the test
// display a move that leaves this process's windows is now and then followed
// by a late move back to an earlier place, so the move is sent again until
// they do. False when they never do.
bool MovePointer(POINT screen, const std::function<bool()>& seen = {});

// Presses or releases the real left button and waits until it is so.
void SendLeftButton(bool down);

// Pumps messages until the condition holds or the deadline passes.
bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds deadline = std::chrono::seconds(5));

// A folder of its own under the temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  // Writes a file (creating folders) and returns its full path.
  std::string Write(std::string_view relative, std::string_view contents) const;

 private:
  std::filesystem::path path_;
};

// The folder of the test executable, ending in a backslash.
std::string ExeFolder();

// Base of every test that touches windows or GDI: fails a test that leaves
// more GDI objects behind than it found, and unloads the skin afterwards.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Objects the test knowingly keeps (a cache that lives on), not a leak.
  int allowedGdiGrowth = 0;

 private:
  int gdiAtStart_ = 0;
};

}  // namespace ormelle::test
