// One step of scrolling a rich edit, repaint of its client and its bar
// included, with the bar skinned against the same edit with the system's
// bar: the skinned step may take at most 1.5 times the plain one.
#include <windows.h>
#include <ormelle.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench.h"

namespace ormelle::bench {
namespace {

HWND g_skinned = nullptr;
HWND g_plain = nullptr;
std::filesystem::path g_folder;

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A 4 x 11 grid picture of 16-pixel cells, grey.
void WriteSkin() {
  g_folder = std::filesystem::temp_directory_path() / "ormelle-scroll-bench";
  std::filesystem::create_directories(g_folder);
  constexpr int kWidth = 4 * 16 + 3 * 2, kHeight = 11 * 16 + 10 * 2;
  constexpr int kStride = (kWidth * 3 + 3) & ~3;
  std::string bmp(54 + kStride * kHeight, '\x80');
  auto put32 = [&](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>(value >> (8 * i));
  };
  std::fill(bmp.begin(), bmp.begin() + 54, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<uint32_t>(bmp.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, kWidth);
  put32(22, kHeight);
  bmp[26] = 1;
  bmp[28] = 24;
  WriteFile(g_folder / "grid.bmp", bmp);
  WriteFile(g_folder / "skin.xml", R"xml(<theme><manifest/>
    <omimage><image id="grid" value="grid.bmp"/></omimage>
    <omwindow>
      <window name="scrollbar">
        <scrollinfo width="16" height="16" interval="2" splitwidth="3"/>
        <image id="scrollbar.bk.pic" picfile="grid" left="0" top="0" width="1" height="1"/>
      </window>
      <window name="scrollwindow"><property scrollbar="scrollbar"/></window>
    </omwindow></theme>)xml");
  WriteFile(g_folder / "config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
}

HWND MakeEdit(int x) {
  HWND edit = ::CreateWindowExA(WS_EX_CLIENTEDGE, "RICHEDIT50W", "",
                                WS_POPUP | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, x, 0, 300, 200,
                                nullptr, nullptr, nullptr, nullptr);
  std::string text;
  for (int line = 0; line < 400; ++line) text += "line " + std::to_string(line) + "\r\n";
  ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  return edit;
}

void Scroll(HWND edit, int iterations) {
  for (int i = 0; i < iterations; ++i) {
    ::SendMessageA(edit, WM_VSCROLL, (i / 50) % 2 ? SB_LINEUP : SB_LINEDOWN, 0);
    ::UpdateWindow(edit);
  }
}

const BenchCase kSkinnedRichEditStep{{
    .name = "rich edit scroll step, skinned bar",
    .baselineName = "the same with the system's bar",
    .run = [](int n) { Scroll(g_skinned, n); },
    .baseline = [](int n) { Scroll(g_plain, n); },
    .iterations = 200,
    .targetRatio = 1.5,
    .setUp =
        [] {
          ::LoadLibraryA("msftedit.dll");
          WriteSkin();
          omLoadSkin(g_folder.string().c_str(), SKIN_FOLDER);
          g_skinned = MakeEdit(0);
          omSkinWindow(g_skinned, SK_SCROLLWINDOW, nullptr, FALSE);
          g_plain = MakeEdit(320);
        },
    .tearDown =
        [] {
          ::DestroyWindow(g_skinned);
          ::DestroyWindow(g_plain);
          omExitSkin();
          std::error_code ignored;
          std::filesystem::remove_all(g_folder, ignored);
        },
}};

}  // namespace
}  // namespace ormelle::bench
