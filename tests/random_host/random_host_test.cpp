// A host that does at random, from a seed, what hosts do: it makes every kind
// of window the library skins, calls every export with good and bad
// arguments, sends real input with the message loop running, and destroys,
// re-skins, recolours, reloads and unloads the skin at any moment, also from
// inside the notifications of the controls and the callbacks of the widgets.
// A run passes when nothing faults (the checked build's heap and traps turn
// every stray access into one), nothing hangs (a watchdog), and once all is
// destroyed and the skin unloaded the process holds no more GDI objects, heap
// blocks or windows than after a warm-up run.
//
// ORMELLE_RANDOM_STEPS sets the number of steps and ORMELLE_RANDOM_SEED the
// seed; ORMELLE_RANDOM_TRACE=1 prints every step, to follow a failing seed.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <ormelle.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "host_files.h"
#include "host_test.h"
#include "platform/checked_heap.h"

namespace ormelle::test {
namespace {

constexpr char kHostClass[] = "OrmelleRandomHost";
constexpr UINT kHangExitCode = 0xDD;
constexpr DWORD kStallMilliseconds = 20000;
// A modal loop that the host did not start is ended after this long.
constexpr DWORD kUnstickMilliseconds = 120;
// What a run may leave that is no leak: input and timers make two runs of a
// seed differ a little, so the measured run may be the first to show a kind
// of icon, menu or control whose objects the system then keeps; and a first
// use of the library sets up a block or two for good. A leak grows with the
// number of steps and is far beyond these.
constexpr int kFirstUseGdiObjects = 24;
constexpr size_t kFirstUseHeapBlocks = 4;
constexpr int kWarmUpSteps = 1000;
constexpr size_t kMostWindows = 150;
constexpr int kProgressSteps = 10000;  // a long run tells how far it is
constexpr int kTabWidget = -1;
constexpr int kTreeWidget = -2;

int EnvironmentNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

// What the last steps were, for the watchdog and the fault report.
struct Trail {
  static constexpr int kLength = 24;
  const char* names[kLength] = {};
  int steps[kLength] = {};
  std::atomic<int> next{0};
  std::atomic<int> step{0};
  std::atomic<int> finished{0};  // steps completed, for the watchdog
  bool print = false;

  void Add(const char* name) {
    const int slot = next.fetch_add(1) % kLength;
    names[slot] = name;
    steps[slot] = step;
    if (print) std::fprintf(stderr, "step %d: %s\n", step.load(), name);
  }
  void Dump(const char* why) const {
    std::fprintf(stderr, "\n%s at step %d; the last actions:\n", why, step.load());
    const int end = next;
    for (int i = std::max(0, end - kLength); i < end; ++i) {
      std::fprintf(stderr, "  step %d: %s\n", steps[i % kLength], names[i % kLength]);
    }
    for (int i = 0; i < std::min(dispatchDepth.load(), kDispatchDepth); ++i) {
      const MSG& msg = dispatching[i];
      char name[64] = "?";
      ::GetClassNameA(msg.hwnd, name, sizeof name);
      std::fprintf(stderr, "  dispatching %04x (%08x, %08lx) to %p %s style %08lx\n", msg.message,
                   static_cast<unsigned>(msg.wParam), static_cast<long>(msg.lParam),
                   static_cast<void*>(msg.hwnd), name, ::GetWindowLongA(msg.hwnd, GWL_STYLE));
    }
    std::fflush(stderr);
  }

  // The messages being dispatched, outermost first.
  static constexpr int kDispatchDepth = 8;
  MSG dispatching[kDispatchDepth] = {};
  std::atomic<int> dispatchDepth{0};
};

Trail g_trail;

// Notes the message in the trail while it is dispatched.
class DispatchScope {
 public:
  explicit DispatchScope(const MSG& msg) {
    if (const int depth = g_trail.dispatchDepth; depth < Trail::kDispatchDepth) {
      g_trail.dispatching[depth] = msg;
    }
    ++g_trail.dispatchDepth;
  }
  ~DispatchScope() { --g_trail.dispatchDepth; }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
};

// Whether the bytes can be read, asked without touching them: a fault,
// even a caught one, would end the checked build.
bool Readable(DWORD address, size_t size) {
  MEMORY_BASIC_INFORMATION region{};
  if (!::VirtualQuery(reinterpret_cast<void*>(address), &region, sizeof region)) return false;
  constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                              PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  const auto end = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
  return region.State == MEM_COMMIT && (region.Protect & kReadable) &&
         !(region.Protect & PAGE_GUARD) && address + size <= end;
}

// The return addresses along the chain of frame pointers, with their modules.
void DumpFrames(DWORD frame) {
  for (int depth = 0; depth < 24 && frame && Readable(frame, 8); ++depth) {
    const auto* words = reinterpret_cast<const DWORD*>(frame);
    HMODULE module = nullptr;
    char name[MAX_PATH] = "?";
    if (::GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCSTR>(words[1]), &module)) {
      ::GetModuleFileNameA(module, name, MAX_PATH);
    }
    std::fprintf(stderr, "  frame %08lx in %s\n", static_cast<unsigned long>(words[1]), name);
    if (words[0] <= frame) break;
    frame = words[0];
  }
  std::fflush(stderr);
}

LONG CALLBACK DumpTrailOnFault(EXCEPTION_POINTERS* info) {
  switch (info->ExceptionRecord->ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_STACK_OVERFLOW:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
      g_trail.Dump("A fault");
      DumpFrames(info->ContextRecord->Ebp);
      break;
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

// Ends the process when no step has completed for a long time.
class Watchdog {
 public:
  Watchdog() {
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &watched_,
                      0, FALSE, DUPLICATE_SAME_ACCESS);
    watchedId_ = ::GetCurrentThreadId();
    thread_ = ::CreateThread(nullptr, 0, &Watch, this, 0, nullptr);
  }
  ~Watchdog() {
    stop_ = true;
    if (thread_) {
      ::WaitForSingleObject(thread_, INFINITE);
      ::CloseHandle(thread_);
    }
    if (watched_) ::CloseHandle(watched_);
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  static DWORD WINAPI Watch(void* self) {
    auto* dog = static_cast<Watchdog*>(self);
    int seen = g_trail.finished;
    DWORD since = ::GetTickCount();
    while (!dog->stop_) {
      ::Sleep(100);
      const int now = g_trail.finished;
      if (now != seen) {
        seen = now;
        since = ::GetTickCount();
      } else if (::GetTickCount() - since > kStallMilliseconds) {
        g_trail.Dump("A hang");
        dog->DumpWatchedThread();
        ::TerminateProcess(::GetCurrentProcess(), kHangExitCode);
      }
    }
    return 0;
  }

  // Where the hung thread is, a few times over: a thread that waits shows
  // the same place each time, one that loops shows several.
  void DumpWatchedThread() const {
    if (!watched_) return;
    // Its windows first, read without sending them anything.
    std::fprintf(stderr, "  the thread's windows:\n");
    ::EnumThreadWindows(watchedId_, &DumpWindowTree, 1);
    for (int sample = 0; sample < 4; ++sample) {
      if (sample > 0) ::Sleep(150);
      if (::SuspendThread(watched_) == static_cast<DWORD>(-1)) return;
      CONTEXT context{};
      context.ContextFlags = CONTEXT_CONTROL;
      if (::GetThreadContext(watched_, &context)) {
        std::fprintf(stderr, "  sample %d at %08lx\n", sample,
                     static_cast<unsigned long>(context.Eip));
        DumpFrames(context.Ebp);
      }
      ::ResumeThread(watched_);
    }
    std::fflush(stderr);
  }

  struct Level {
    HWND parent;
    int depth;
  };

  static BOOL CALLBACK DumpWindowTree(HWND hwnd, LPARAM depth) {
    char name[64] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    RECT rect{};
    ::GetWindowRect(hwnd, &rect);
    std::fprintf(stderr, "  %*s%p %s style %08lx ex %08lx (%ld,%ld)-(%ld,%ld)%s\n",
                 static_cast<int>(depth * 2), "", static_cast<void*>(hwnd), name,
                 static_cast<unsigned long>(::GetWindowLongA(hwnd, GWL_STYLE)),
                 static_cast<unsigned long>(::GetWindowLongA(hwnd, GWL_EXSTYLE)), rect.left,
                 rect.top, rect.right, rect.bottom, ::IsWindowVisible(hwnd) ? " visible" : "");
    Level children{hwnd, static_cast<int>(depth) + 1};
    if (children.depth < 8) {
      ::EnumChildWindows(hwnd, &DumpDirectChild, reinterpret_cast<LPARAM>(&children));
    }
    return TRUE;
  }

  // EnumChildWindows reaches every descendant: each is dumped under its parent.
  static BOOL CALLBACK DumpDirectChild(HWND child, LPARAM level) {
    const auto* at = reinterpret_cast<const Level*>(level);
    if (::GetAncestor(child, GA_PARENT) == at->parent) DumpWindowTree(child, at->depth);
    return TRUE;
  }

  HANDLE watched_ = nullptr;
  DWORD watchedId_ = 0;
  HANDLE thread_ = nullptr;
  std::atomic<bool> stop_{false};
};

// The skins the host loads: the gallery's two, the light one packed, the test
// skins, and a file of styles for the controls the gallery does not show.
struct Skins {
  std::string light, dark, packed, first, second, extras, image;
};

constexpr char kExtraStyles[] = R"xml(<theme><manifest/>
<omwindow>
  <window name="edit"><editinfo textcolor="rgb(10,10,10)" bkcolor="rgb(250,250,240)"/>
    <rect left="0" top="0" state="all" style="hole" bordercolor="rgb(90,90,90)"/></window>
  <window name="combobox"><rect left="0" top="0" state="all" bkcolor="rgb(230,240,250)"/></window>
  <window name="groupbox">
    <rect id="groupbox.rect" left="0" top="0" style="hole" bordercolor="rgb(255,0,0)"/>
    <text id="groupbox.text" left="2" top="0" textcolor="rgb(0,0,120)" bsingleline="true"/>
  </window>
</omwindow></theme>)xml";

struct ChildKind {
  const char* name;  // for the trail
  const char* windowClass;
  DWORD style;
  int kind;
  std::vector<const char*> styles;
};

const std::vector<ChildKind>& ChildKinds() {
  static const std::vector<ChildKind> kinds = {
      {"push button", "BUTTON", BS_PUSHBUTTON, SK_BUTTON, {"button", "primary", "ghost"}},
      {"check box", "BUTTON", BS_AUTOCHECKBOX, SK_CHECKBUTTON, {"checkbutton"}},
      {"radio button", "BUTTON", BS_AUTORADIOBUTTON, SK_RADIOBUTTON, {"radiobutton"}},
      {"split button", "BUTTON", BS_SPLITBUTTON, SK_SPLITBUTTON, {"splitbutton"}},
      {"group box", "BUTTON", BS_GROUPBOX, SK_GROUPBOX, {"groupbox"}},
      {"static", "STATIC", SS_LEFT, SK_STATIC, {"static", "heading", "spinner", "field"}},
      {"edit", "EDIT", ES_AUTOHSCROLL | WS_BORDER, SK_EDIT, {"edit"}},
      {"multi-line edit",
       "EDIT",
       ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL,
       SK_EDIT,
       {"edit"}},
      {"simple combo box", "COMBOBOX", CBS_SIMPLE | WS_VSCROLL, SK_COMBOBOX, {"combobox"}},
      {"drop-down combo box", "COMBOBOX", CBS_DROPDOWN | WS_VSCROLL, SK_COMBOBOX, {"combobox"}},
      {"drop-down list", "COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, SK_COMBOBOX, {"combobox"}},
      {"list box", "LISTBOX", LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL, SK_LISTBOX, {"listbox"}},
      {"list view", WC_LISTVIEWA, LVS_REPORT | LVS_SHOWSELALWAYS, SK_LISTCTRL, {"listctrl"}},
      {"tree view",
       WC_TREEVIEWA,
       TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
       SK_TREECTRL,
       {"treectrl"}},
      {"slider", TRACKBAR_CLASSA, TBS_AUTOTICKS, SK_SLIDERCTRL, {"sliderctrl"}},
      {"spin", UPDOWN_CLASSA, UDS_ARROWKEYS, SK_SPINBUTTON, {"spinbutton"}},
      {"progress", PROGRESS_CLASSA, 0, SK_PROGRESS, {"progress"}},
      {"tab control", WC_TABCONTROLA, 0, SK_TABCTRL, {"tabctrl"}},
      {"date-time picker", DATETIMEPICK_CLASSA, 0, SK_DATETIMECTRL, {"datetimectrl"}},
      {"animation", ANIMATE_CLASSA, 0, SK_ANIMATE, {"anim.sync"}},
      {"horizontal scroll bar", "SCROLLBAR", SBS_HORZ, SK_SCROLLBAR, {"scrollbar"}},
      {"vertical scroll bar", "SCROLLBAR", SBS_VERT, SK_SCROLLBAR, {"scrollbar"}},
      {"toolbar",
       TOOLBARCLASSNAMEA,
       TBSTYLE_FLAT | CCS_NORESIZE | CCS_NODIVIDER,
       SK_TOOLBARCTRL,
       {"toolbarctrl"}},
      {"header", WC_HEADERA, 0, SK_HEADERCTRL, {"headerctrl"}},
      {"child dialog", kHostClass, 0, SK_CHILDDIALOG, {"childdialog", "card"}},
      {"scrolled window", kHostClass, WS_VSCROLL | WS_HSCROLL, SK_SCROLLWINDOW, {"scrollwindow"}},
      {"scrolled dialog", kHostClass, WS_VSCROLL, SK_SCROLLDIALOG, {"scrolldialog"}},
      {"custom control", kHostClass, 0, SK_CUSTOM, {"avatar", "inbox", "swatches"}},
      {"tab widget", kHostClass, 0, kTabWidget, {"tabs.documents"}},
      {"tree widget", kHostClass, 0, kTreeWidget, {"contacts"}},
  };
  return kinds;
}

const char* const kIds[] = {"default",     "name",          "detail",      "size",
                            "percent",     "pause",         "cancel",      "label",
                            "count",       "close",         "leftBtn",     "rightBtn",
                            "layer.image", "progress.bk",   "expandicon",  "collapseicon",
                            "header.text", "groupbox.text", "defaultText", "defaultImage",
                            "#accent",     "accent",        "text",        "bold",
                            "glyph.check", "glyph.spinner", "no.such.id",  ""};

const char* const kStyleNames[] = {
    "dialog", "childdialog", "button",        "static", "listctrl",       "menu",     "layered",
    "card",   "nav",         "no.such.style", "",       "tabs.documents", "contacts", "treewidget"};

class RandomHost;
RandomHost* g_host = nullptr;

class RandomHost {
 public:
  RandomHost(const Skins& skins, unsigned seed) : skins_(skins), rng_(seed) {
    g_host = this;
    pulse_ = ::SetTimer(nullptr, 0, 15, &Pulse);
    foreign_ = ::GetDesktopWindow();
  }
  ~RandomHost() {
    DestroyEverything();
    ::KillTimer(nullptr, pulse_);
    g_host = nullptr;
  }
  RandomHost(const RandomHost&) = delete;
  RandomHost& operator=(const RandomHost&) = delete;

  void Run(int steps) {
    LoadSkin();
    for (int i = 0; i < steps; ++i) {
      g_trail.step = i;
      stepStart_ = ::GetTickCount();
      ++nesting_;
      Step();
      --nesting_;
      Pump();
      ++g_trail.finished;
      if ((i + 1) % kProgressSteps == 0) {
        std::fprintf(stderr, "%d steps done\n", i + 1);
        std::fflush(stderr);
      }
    }
  }

  // Destroys every window, handle and menu of the host and unloads the skin.
  void DestroyEverything() {
    g_trail.Add("destroy everything");
    tearingDown_ = true;
    tabs_.clear();
    trees_.clear();
    for (HWND hwnd : made_) {
      if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    }
    made_.clear();
    stale_.clear();
    items_.clear();
    for (HMENU menu : menus_) ::DestroyMenu(menu);
    menus_.clear();
    omExitSkin();
    for (int i = 0; i < 5; ++i) Pump();
  }

 private:
  struct Tab {
    HWND window;
    std::unique_ptr<omTabControl> handle;
  };
  struct Tree {
    HWND window;
    std::unique_ptr<omTreeControl> handle;
  };

  // --- Randomness --------------------------------------------------------------

  int Below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool OneIn(int n) { return Below(n) == 0; }
  BOOL AnyBool() { return OneIn(8) ? 2 : Below(2); }
  template <typename T, size_t N>
  T Pick(const T (&values)[N]) {
    return values[Below(N)];
  }
  int AnyNumber() {
    static const int kEdges[] = {0,     1,       -1,      2,           3,      7,         16,
                                 100,   255,     256,     1000,        32767,  65535,     65536,
                                 -1000, INT_MAX, INT_MIN, INT_MAX - 1, -32768, 0x10000000};
    return OneIn(2) ? Pick(kEdges) : Below(40) - 5;
  }
  const char* AnyId() { return OneIn(12) ? nullptr : Pick(kIds); }
  const char* AnyStyleName() { return OneIn(6) ? nullptr : Pick(kStyleNames); }
  const std::string& LongText() {
    static const std::string text = [] {
      std::string t;
      for (int i = 0; i < 60; ++i) t += "A long line of text, with words to wrap and \r\n";
      return t;
    }();
    return text;
  }
  const char* AnyText() {
    switch (Below(6)) {
      case 0:
        return nullptr;
      case 1:
        return "";
      case 2:
        return LongText().c_str();
      case 3:
        return "&Mnemonic\tCtrl+M";
      default:
        return "Some text";
    }
  }
  // A value for an image or text item: image ids, files, texts.
  const char* AnyValue() {
    switch (Below(7)) {
      case 0:
        return "glyph.heart";
      case 1:
        return skins_.image.c_str();
      case 2:
        return "C:\\no\\such\\picture.png";
      case 3:
        return skins_.light.c_str();  // a folder, no image
      default:
        return AnyText();
    }
  }
  RECT AnyRect() {
    RECT rect{Below(300) - 20, Below(300) - 20, 0, 0};
    rect.right = rect.left + AnyNumber() % 2000;
    rect.bottom = rect.top + AnyNumber() % 2000;
    return rect;
  }

  // --- Windows -----------------------------------------------------------------

  // A window the host made and that still lives, or NULL.
  HWND OwnWindow() {
    while (!made_.empty()) {
      const size_t index = Below(static_cast<int>(made_.size()));
      if (::IsWindow(made_[index])) return made_[index];
      Bury(made_[index]);
      made_.erase(made_.begin() + index);
    }
    return nullptr;
  }
  void Bury(HWND hwnd) {
    if (stale_.size() >= 64) stale_.erase(stale_.begin());
    stale_.push_back(hwnd);
  }
  // A window that can hold children: a frame or a window of the host's class.
  HWND OwnContainer() {
    for (int tries = 0; tries < 8; ++tries) {
      HWND hwnd = OwnWindow();
      if (!hwnd) return nullptr;
      char name[64] = {};
      ::GetClassNameA(hwnd, name, sizeof name);
      if (!lstrcmpiA(name, kHostClass) || !lstrcmpA(name, "#32770")) return hwnd;
    }
    return nullptr;
  }
  // Any window of this thread, also those the library made itself.
  static BOOL CALLBACK CollectChild(HWND hwnd, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    return TRUE;
  }
  static BOOL CALLBACK CollectWithChildren(HWND hwnd, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    ::EnumChildWindows(hwnd, &CollectChild, list);
    return TRUE;
  }
  HWND ThreadWindow() {
    std::vector<HWND> all;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectWithChildren,
                        reinterpret_cast<LPARAM>(&all));
    return all.empty() ? nullptr : all[Below(static_cast<int>(all.size()))];
  }
  // A window to hand to an export: mostly a live one, else none, a destroyed
  // one, one of another process, or a value that never named a window.
  HWND AnyWindow() {
    switch (Below(14)) {
      case 0:
        return nullptr;
      case 1:
        return stale_.empty() ? nullptr : stale_[Below(static_cast<int>(stale_.size()))];
      case 2:
        return foreign_;
      case 3:
        return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234 + Below(4) * 0x10000));
      case 4:
      case 5:
        return ThreadWindow();
      default:
        return OwnWindow();
    }
  }

  HWND CreateChild(HWND parent, const ChildKind& kind) {
    RECT client{};
    ::GetClientRect(parent, &client);
    const int width = 20 + Below(std::max<int>(client.right, 40));
    const int height = 16 + Below(std::max<int>(client.bottom, 40));
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind.style;
    if (OneIn(8)) style &= ~WS_VISIBLE;
    if (OneIn(10)) style |= WS_DISABLED;
    HWND child =
        ::CreateWindowExA(0, kind.windowClass, "Child", style, Below(client.right + 1) - 10,
                          Below(client.bottom + 1) - 10, width, height, parent,
                          reinterpret_cast<HMENU>(static_cast<uintptr_t>(100 + Below(50))),
                          ::GetModuleHandleA(nullptr), nullptr);
    if (!child) return nullptr;
    made_.push_back(child);
    if (OneIn(4)) ::SetPropA(child, ORMELLE_PROP_NO_SKIN, reinterpret_cast<HANDLE>(1));
    if (OneIn(2)) Populate(child);
    return child;
  }

  void SkinChild(HWND child, const ChildKind& kind) {
    ForgetTrees(child);
    const char* style = OneIn(5) ? AnyStyleName() : kind.styles[Below(kind.styles.size())];
    if (kind.kind == kTabWidget) {
      std::unique_ptr<omTabControl> tabs(omTabControl::CreateTabWidget(child, style));
      if (!tabs) return;
      if (tabs_.size() >= 16) tabs_.erase(tabs_.begin());
      tabs_.push_back({child, std::move(tabs)});
      omTabControl copy(*tabs_.back().handle);
      for (int i = Below(6); i > 0; --i) TabCall(&copy);
    } else if (kind.kind == kTreeWidget) {
      std::unique_ptr<omTreeControl> tree(omTreeControl::CreateTreeWidget(child, style));
      if (!tree) return;
      if (trees_.size() >= 16) trees_.erase(trees_.begin());
      trees_.push_back({child, std::move(tree)});
      omTreeControl copy(*trees_.back().handle);
      for (int i = Below(8); i > 0; --i) TreeCall(&copy);
    } else {
      omSkinWindow(child, OneIn(12) ? AnyNumber() : kind.kind, style, AnyBool());
    }
  }

  void StepCreateFrame() {
    g_trail.Add("create a frame");
    KeepWindowsFew();
    static const DWORD kStyles[] = {WS_OVERLAPPEDWINDOW, WS_POPUP | WS_THICKFRAME, WS_POPUP,
                                    WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                    WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL};
    const bool dialog = OneIn(3);
    HWND owner = OneIn(4) ? OwnWindow() : nullptr;
    if (owner && (::GetWindowLongA(owner, GWL_STYLE) & WS_CHILD)) owner = nullptr;
    HWND frame = ::CreateWindowExA(OneIn(8) ? WS_EX_TOOLWINDOW : 0, dialog ? "#32770" : kHostClass,
                                   "Random frame", Pick(kStyles), 20 + Below(500), 20 + Below(300),
                                   120 + Below(400), 90 + Below(320), owner, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
    if (!frame) return;
    if (dialog) ::SetWindowLongPtrA(frame, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(&DialogProc));
    made_.push_back(frame);
    for (int i = Below(7); i > 0; --i) {
      const ChildKind& kind = ChildKinds()[Below(ChildKinds().size())];
      if (HWND child = CreateChild(frame, kind); child && OneIn(3)) SkinChild(child, kind);
    }
    switch (Below(6)) {
      case 0:
      case 1:
        omSkinWindow(frame, SK_DIALOGEX, OneIn(4) ? AnyStyleName() : nullptr, AnyBool());
        break;
      case 2:
        omSkinWindow(frame, SK_DIALOG, OneIn(4) ? AnyStyleName() : nullptr, AnyBool());
        break;
      case 3:
        omSkinLayerWindow(frame, OneIn(3) ? AnyStyleName() : "layered");
        break;
      case 4:
        omSkinWindow(frame, Pick(kAnyKinds), AnyStyleName(), AnyBool());
        break;
      default:
        break;  // left as the system draws it
    }
    ::ShowWindow(frame, OneIn(10) ? SW_SHOWMAXIMIZED : SW_SHOWNOACTIVATE);
  }

  // A long run keeps about as many windows as a busy host: beyond that, a
  // new window first costs an old one.
  void KeepWindowsFew() {
    std::erase_if(made_, [this](HWND hwnd) {
      if (::IsWindow(hwnd)) return false;
      Bury(hwnd);
      return true;
    });
    while (made_.size() > kMostWindows) {
      const HWND oldest = made_.front();
      ::DestroyWindow(::GetAncestor(oldest, GA_ROOT));
      std::erase_if(made_, [](HWND hwnd) { return !::IsWindow(hwnd); });
      if (!made_.empty() && made_.front() == oldest) made_.erase(made_.begin());
    }
  }

  void StepCreateChild() {
    KeepWindowsFew();
    HWND parent = OwnContainer();
    if (!parent) return StepCreateFrame();
    const ChildKind& kind = ChildKinds()[Below(ChildKinds().size())];
    g_trail.Add(kind.name);
    HWND child = CreateChild(parent, kind);
    if (child && !OneIn(4)) SkinChild(child, kind);
  }

  static constexpr int kAnyKinds[] = {SK_DIALOGEX,
                                      SK_DIALOG,
                                      SK_CHILDDIALOG,
                                      SK_BUTTON,
                                      SK_CHECKBUTTON,
                                      SK_RADIOBUTTON,
                                      SK_STATIC,
                                      SK_EDIT,
                                      SK_LISTBOX,
                                      SK_LISTCTRL,
                                      SK_COMBOBOX,
                                      SK_SCROLLDIALOG,
                                      SK_HEADERCTRL,
                                      SK_GROUPBOX,
                                      SK_SCROLLBAR,
                                      SK_SLIDERCTRL,
                                      SK_SPINBUTTON,
                                      SK_TABCTRL,
                                      SK_PROGRESS,
                                      SK_ANIMATE,
                                      SK_TREECTRL,
                                      SK_TOOLBARCTRL,
                                      SK_SPLITBUTTON,
                                      SK_SCROLLWINDOW,
                                      SK_CUSTOM,
                                      SK_DATETIMECTRL,
                                      0,
                                      99,
                                      118,
                                      127,
                                      -1};

  // Fills or changes a control through its own messages.
  void Populate(HWND hwnd) {
    char name[64] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    const std::string cls = name;
    g_trail.Add("populate");
    auto text = [this]() -> LPARAM {
      const char* value = AnyText();
      return reinterpret_cast<LPARAM>(value ? value : "Row");
    };
    if (!lstrcmpiA(name, "LISTBOX")) {
      switch (Below(4)) {
        case 0:
          ::SendMessageA(hwnd, LB_RESETCONTENT, 0, 0);
          break;
        case 1:
          ::SendMessageA(hwnd, LB_DELETESTRING, Below(8), 0);
          break;
        case 2:
          ::SendMessageA(hwnd, LB_SETCURSEL, Below(10) - 1, 0);
          break;
        default:
          for (int i = Below(30); i >= 0; --i) ::SendMessageA(hwnd, LB_ADDSTRING, 0, text());
      }
    } else if (!lstrcmpiA(name, "COMBOBOX")) {
      switch (Below(4)) {
        case 0:
          ::SendMessageA(hwnd, CB_RESETCONTENT, 0, 0);
          break;
        case 1:
          ::SendMessageA(hwnd, CB_SHOWDROPDOWN, Below(2), 0);
          break;
        case 2:
          ::SendMessageA(hwnd, CB_SETCURSEL, Below(10) - 1, 0);
          break;
        default:
          for (int i = Below(20); i >= 0; --i) ::SendMessageA(hwnd, CB_ADDSTRING, 0, text());
      }
    } else if (cls == WC_LISTVIEWA) {
      HWND header = reinterpret_cast<HWND>(::SendMessageA(hwnd, LVM_GETHEADER, 0, 0));
      const int columns =
          header ? static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
      switch (Below(5)) {
        case 0:
          ::SendMessageA(hwnd, LVM_DELETEALLITEMS, 0, 0);
          break;
        case 1:
          ::SendMessageA(hwnd, LVM_DELETEITEM, Below(10), 0);
          break;
        case 2:
          if (columns) ::SendMessageA(hwnd, LVM_DELETECOLUMN, Below(columns), 0);
          break;
        default: {
          for (int c = columns; c < 1 + Below(4); ++c) {
            LVCOLUMNA column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = const_cast<char*>("Column");
            column.cx = 40 + Below(100);
            ::SendMessageA(hwnd, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
          }
          for (int i = Below(20); i >= 0; --i) {
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = Below(30);
            item.pszText = const_cast<char*>("Row");
            const int row = static_cast<int>(
                ::SendMessageA(hwnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
            item.iItem = row;
            item.iSubItem = 1;
            ::SendMessageA(hwnd, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
          }
        }
      }
    } else if (cls == WC_TREEVIEWA) {
      switch (Below(4)) {
        case 0:
          ::SendMessageA(hwnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
          break;
        case 1:
          ::SendMessageA(hwnd, TVM_DELETEITEM, 0, AnyTreeViewItem(hwnd));
          break;
        case 2:
          ::SendMessageA(hwnd, TVM_EXPAND, TVE_TOGGLE, AnyTreeViewItem(hwnd));
          break;
        default:
          for (int i = Below(15); i >= 0; --i) {
            TVINSERTSTRUCTA insert{};
            insert.hParent = reinterpret_cast<HTREEITEM>(AnyTreeViewItem(hwnd));
            insert.hInsertAfter = TVI_LAST;
            insert.item.mask = TVIF_TEXT;
            insert.item.pszText = const_cast<char*>("Node");
            ::SendMessageA(hwnd, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
          }
      }
    } else if (cls == TRACKBAR_CLASSA) {
      ::SendMessageA(hwnd, TBM_SETRANGE, TRUE, MAKELONG(Below(10), Below(200)));
      ::SendMessageA(hwnd, TBM_SETPOS, TRUE, AnyNumber());
    } else if (cls == UPDOWN_CLASSA) {
      ::SendMessageA(hwnd, UDM_SETRANGE32, AnyNumber(), AnyNumber());
      ::SendMessageA(hwnd, UDM_SETPOS32, 0, AnyNumber());
    } else if (cls == PROGRESS_CLASSA) {
      ::SendMessageA(hwnd, PBM_SETRANGE32, AnyNumber(), AnyNumber());
      ::SendMessageA(hwnd, PBM_SETPOS, AnyNumber(), 0);
    } else if (cls == WC_TABCONTROLA) {
      if (OneIn(4)) {
        ::SendMessageA(hwnd, TCM_DELETEALLITEMS, 0, 0);
      } else if (OneIn(3)) {
        ::SendMessageA(hwnd, TCM_SETCURSEL, Below(6) - 1, 0);
      } else {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>("Tab");
        ::SendMessageA(hwnd, TCM_INSERTITEMA, Below(5), reinterpret_cast<LPARAM>(&item));
      }
    } else if (cls == TOOLBARCLASSNAMEA) {
      ::SendMessageA(hwnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
      if (OneIn(3)) {
        ::SendMessageA(hwnd, TB_DELETEBUTTON, Below(5), 0);
      } else {
        TBBUTTON button{};
        button.iBitmap = I_IMAGENONE;
        button.idCommand = 200 + Below(10);
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = static_cast<BYTE>(OneIn(3) ? BTNS_SEP : BTNS_BUTTON | BTNS_AUTOSIZE);
        button.iString = reinterpret_cast<INT_PTR>("Tool");
        ::SendMessageA(hwnd, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
      }
    } else if (cls == WC_HEADERA) {
      HDITEMA item{};
      item.mask = HDI_TEXT | HDI_WIDTH;
      item.pszText = const_cast<char*>("Head");
      item.cxy = 30 + Below(80);
      ::SendMessageA(hwnd, HDM_INSERTITEMA, Below(4), reinterpret_cast<LPARAM>(&item));
    } else if (!lstrcmpiA(name, "SCROLLBAR") || !lstrcmpiA(name, kHostClass)) {
      SCROLLINFO info{sizeof info, SIF_ALL};
      info.nMin = AnyNumber() % 1000;
      info.nMax = info.nMin + Below(2000);
      info.nPage = Below(500);
      info.nPos = AnyNumber();
      const int bar = !lstrcmpiA(name, "SCROLLBAR") ? SB_CTL : Below(2) ? SB_VERT : SB_HORZ;
      ::SetScrollInfo(hwnd, bar, &info, Below(2));
    } else if (!lstrcmpiA(name, "EDIT")) {
      ::SetWindowTextA(hwnd, OneIn(2) ? LongText().c_str() : "edit");
      ::SendMessageA(hwnd, EM_SETSEL, Below(20), Below(2000));
    } else {
      const char* value = AnyText();
      ::SetWindowTextA(hwnd, value ? value : "");
    }
  }

  // Removes every row of a list box, combo box, list view, tree view or tab
  // control.
  void Empty(HWND hwnd) {
    char name[64] = {};
    if (!::GetClassNameA(hwnd, name, sizeof name)) return;
    static const struct {
      const char* windowClass;
      UINT message;
      LPARAM lParam;
    } kEmpty[] = {{"LISTBOX", LB_RESETCONTENT, 0},
                  {"COMBOBOX", CB_RESETCONTENT, 0},
                  {WC_LISTVIEWA, LVM_DELETEALLITEMS, 0},
                  {WC_TREEVIEWA, TVM_DELETEITEM, reinterpret_cast<LPARAM>(TVI_ROOT)},
                  {WC_TABCONTROLA, TCM_DELETEALLITEMS, 0}};
    for (const auto& empty : kEmpty) {
      if (!lstrcmpiA(name, empty.windowClass)) ::SendMessageA(hwnd, empty.message, 0, empty.lParam);
    }
  }

  LPARAM AnyTreeViewItem(HWND tree) {
    HTREEITEM item =
        reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (int depth = Below(4); item && depth > 0; --depth) {
      HTREEITEM next = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM,
                                                                  OneIn(2) ? TVGN_CHILD : TVGN_NEXT,
                                                                  reinterpret_cast<LPARAM>(item)));
      if (!next) break;
      item = next;
    }
    return reinterpret_cast<LPARAM>(item);
  }

  // A row for the row exports: a row that is there, one that is not, or an
  // item of a tree view (passed as an int).
  int AnyRow(HWND hwnd) {
    char name[64] = {};
    if (hwnd && OneIn(2)) ::GetClassNameA(hwnd, name, sizeof name);
    if (!lstrcmpA(name, WC_TREEVIEWA)) return static_cast<int>(AnyTreeViewItem(hwnd));
    return OneIn(3) ? AnyNumber() : Below(12);
  }
  int AnyColumn() { return OneIn(4) ? AnyNumber() : Below(4); }

  // --- Steps -------------------------------------------------------------------

  void Step() {
    const int roll = Below(100);
    if (roll < 6) return StepCreateFrame();
    if (roll < 20) return StepCreateChild();
    if (roll < 27) {
      if (HWND hwnd = OwnWindow()) Populate(hwnd);
      return;
    }
    if (roll < 52) return StepExport();
    if (roll < 62) return StepWidget();
    if (roll < 74) return StepInput();
    if (roll < 79) return StepSkin();
    if (roll < 84) return StepDestroy();
    if (roll < 89) return StepWindowChange();
    if (roll < 92) return StepResources();
    if (nesting_ > 1 || modal_) return StepExport();
    if (roll < 94) return StepPopupMenu();
    if (roll < 96) return StepMessageBox();
    return StepMenuBar();
  }

  void StepSkin() {
    switch (Below(12)) {
      case 0:
        g_trail.Add("unload the skin");
        omExitSkin();
        break;
      case 1:
        g_trail.Add("add a style file");
        omAddStyleFile(OneIn(3) ? Pick<const char*>({"C:\\no\\such.xml", skins_.image.c_str(),
                                                     (const char*)nullptr})
                                : skins_.extras.c_str());
        break;
      case 2:
      case 3:
        g_trail.Add("adjust the colours");
        omAdjustColor(OneIn(2) ? AnyNumber() : Below(360), OneIn(2) ? AnyNumber() : Below(200),
                      OneIn(2) ? AnyNumber() : Below(201) - 100);
        break;
      case 4:
        g_trail.Add("tint the colours");
        omAdjustColor2(
            OneIn(4) ? 0 : RGB(Below(256), Below(256), Below(256)) | (OneIn(5) ? 0xFF000000 : 0));
        break;
      case 5:
        g_trail.Add("menu borders");
        omEnableMenuNoBorder(AnyBool());
        break;
      case 6:
        g_trail.Add("load a skin resource");
        omLoadSkinFromRes(
            Pick<const char*>({"GALLERY_LIGHT", "NO_SUCH_SKIN", (const char*)nullptr}),
            Pick<const char*>({"RCDATA", "SKIN", nullptr}));
        break;
      case 7:
        g_trail.Add("load a bad skin");
        omLoadSkin(Pick<const char*>({nullptr, "", "C:\\no\\such\\skin", skins_.image.c_str(),
                                      skins_.light.c_str()}),
                   Pick({SKIN_FOLDER, SKIN_PACKAGE_FILE, SKIN_PACKAGE_RESOURCE, 9, -1}));
        break;
      default:
        LoadSkin();
    }
  }

  void LoadSkin() {
    g_trail.Add("load a skin");
    switch (Below(6)) {
      case 0:
        omLoadSkin(skins_.dark.c_str(), SKIN_FOLDER);
        break;
      case 1:
        omLoadSkin(skins_.packed.c_str(), SKIN_PACKAGE_FILE);
        break;
      case 2:
        omLoadSkin(OneIn(2) ? skins_.first.c_str() : skins_.second.c_str(), SKIN_FOLDER);
        break;
      case 3:
        omLoadSkinFromRes("GALLERY_LIGHT", RT_RCDATA);
        break;
      default:
        omLoadSkin(skins_.light.c_str(), SKIN_FOLDER);
    }
    if (!OneIn(3)) omAddStyleFile(skins_.extras.c_str());
  }

  void StepDestroy() {
    if (OneIn(10) && !menus_.empty()) {
      g_trail.Add("destroy a menu");
      const size_t index = Below(static_cast<int>(menus_.size()));
      ::DestroyMenu(menus_[index]);
      staleMenus_.push_back(menus_[index]);
      menus_.erase(menus_.begin() + index);
      return;
    }
    if (OneIn(6) && (!tabs_.empty() || !trees_.empty())) {
      g_trail.Add("delete a widget handle");
      if (!tabs_.empty() && OneIn(2))
        tabs_.erase(tabs_.begin() + Below(tabs_.size()));
      else if (!trees_.empty())
        trees_.erase(trees_.begin() + Below(trees_.size()));
      return;
    }
    g_trail.Add("destroy a window");
    if (HWND hwnd = OwnWindow()) ::DestroyWindow(hwnd);
  }

  void StepWindowChange() {
    HWND hwnd = OwnWindow();
    if (!hwnd) return;
    switch (Below(9)) {
      case 0:
        g_trail.Add("move and size");
        ::SetWindowPos(hwnd, nullptr, Below(400) - 20, Below(300) - 20, OneIn(8) ? 0 : Below(600),
                       OneIn(8) ? 0 : Below(500), SWP_NOZORDER | SWP_NOACTIVATE);
        break;
      case 1:
        g_trail.Add("show");
        ::ShowWindow(hwnd, Pick({SW_HIDE, SW_SHOWNOACTIVATE, SW_MAXIMIZE, SW_MINIMIZE, SW_RESTORE,
                                 SW_SHOWNA}));
        break;
      case 2:
        g_trail.Add("enable");
        ::EnableWindow(hwnd, Below(2));
        break;
      case 3:
        g_trail.Add("set the text");
        ::SetWindowTextA(hwnd, OneIn(3) ? LongText().c_str() : "Text");
        break;
      case 4:
        g_trail.Add("re-skin");
        ForgetTrees(hwnd);
        omSkinWindow(hwnd, Pick(kAnyKinds), AnyStyleName(), AnyBool());
        break;
      case 5:
        g_trail.Add("repaint");
        ::RedrawWindow(hwnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        break;
      case 6:
        g_trail.Add("change the style");
        ::SetWindowLongA(hwnd, GWL_STYLE,
                         ::GetWindowLongA(hwnd, GWL_STYLE) ^
                             Pick({WS_VSCROLL, WS_HSCROLL, WS_BORDER, WS_CAPTION, WS_THICKFRAME}));
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
      case 7:
        g_trail.Add("send a font");
        ::SendMessageA(hwnd, WM_SETFONT,
                       reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), TRUE);
        break;
      default:
        g_trail.Add("scroll");
        ::SendMessageA(hwnd, Pick({WM_VSCROLL, WM_HSCROLL}),
                       MAKEWPARAM(Pick({SB_LINEDOWN, SB_PAGEUP, SB_THUMBTRACK, SB_TOP, SB_BOTTOM}),
                                  Below(100)),
                       0);
    }
  }

  void StepResources() {
    switch (Below(5)) {
      case 0:
        g_trail.Add("omGetColor");
        omGetColor(AnyId());
        break;
      case 1:
        g_trail.Add("omGetFont");
        if (HFONT font = omGetFont(Pick({"default", "bold", "small", "heading", "no.such", ""})))
          ::DeleteObject(font);
        break;
      case 2:
        g_trail.Add("omGetIcon");
        if (HICON icon = omGetIcon(OneIn(2) ? AnyValue() : "glyph.logo")) ::DestroyIcon(icon);
        break;
      case 3: {
        g_trail.Add("omDrawImage");
        HWND hwnd = OwnWindow();
        HDC dc = hwnd ? ::GetDC(hwnd) : nullptr;
        const RECT destination = AnyRect();
        const RECT source = AnyRect();
        omDrawImage(OneIn(2) ? AnyValue() : "glyph.theme", OneIn(8) ? nullptr : dc,
                    OneIn(8) ? nullptr : &destination, OneIn(2) ? nullptr : &source);
        if (dc) ::ReleaseDC(hwnd, dc);
        break;
      }
      default:
        g_trail.Add("omFreeDynamicImage");
        omFreeDynamicImage(AnyValue());
    }
    omGetLastError();
  }

  // One export of the window functions, with arguments from good to absurd.
  void StepExport() {
    HWND hwnd = AnyWindow();
    const int row = AnyRow(hwnd), column = AnyColumn();
    switch (Below(40)) {
      case 0:
        g_trail.Add("omSetDrawItemVisible");
        omSetDrawItemVisible(hwnd, AnyNumber(), AnyNumber(), AnyBool(), AnyBool());
        break;
      case 1:
        g_trail.Add("omSetDrawItemVisible2");
        omSetDrawItemVisible2(hwnd, AnyId(), AnyBool(), AnyBool());
        break;
      case 2:
        g_trail.Add("omSetDrawItemValue");
        omSetDrawItemValue(hwnd, AnyId(), AnyValue(), AnyBool());
        break;
      case 3: {
        g_trail.Add("omInvalidateRect");
        const RECT rect = AnyRect();
        omInvalidateRect(hwnd, OneIn(2) ? nullptr : &rect, AnyBool());
        break;
      }
      case 4:
        g_trail.Add("omSetSelfPaint");
        omSetSelfPaint(hwnd, AnyBool());
        break;
      case 5:
        g_trail.Add("omSetHighLight");
        omSetHighLight(hwnd, AnyBool());
        break;
      case 6:
        g_trail.Add("omLockState");
        omLockState(hwnd, AnyBool());
        break;
      case 7: {
        g_trail.Add("omGetClientRect");
        RECT rect{};
        omGetClientRect(hwnd, OneIn(6) ? nullptr : &rect);
        break;
      }
      case 8:
        g_trail.Add("omSetToolTips");
        omSetToolTips(hwnd, AnyText());
        break;
      case 9:
        g_trail.Add("omGetMaxMinBox");
        omGetMaxMinBox(hwnd, OneIn(2) ? Below(3) : AnyNumber());
        break;
      case 10:
        g_trail.Add("omSetAnimatePlay");
        omSetAnimatePlay(hwnd, AnyBool());
        break;
      case 11:
        g_trail.Add("omSetAnimateFrame");
        omSetAnimateFrame(hwnd, AnyNumber());
        break;
      case 12:
        g_trail.Add("omResetAnimate");
        omResetAnimate(hwnd);
        break;
      case 13:
        g_trail.Add("omSetAnimateItemValue");
        omSetAnimateItemValue(hwnd, AnyId(), AnyValue(), AnyNumber());
        break;
      case 14:
        g_trail.Add("omSetEventItemVisible");
        omSetEventItemVisible(hwnd, AnyNumber(), AnyNumber(), AnyBool(), AnyBool());
        break;
      case 15:
        g_trail.Add("omSetEventItemVisible2");
        omSetEventItemVisible2(hwnd, AnyId(), AnyBool(), AnyBool());
        break;
      case 16:
        g_trail.Add("omSetEventItemValue");
        omSetEventItemValue(hwnd, AnyId(), AnyId(), AnyValue(), AnyBool());
        break;
      case 17:
        g_trail.Add("omSetEventItemText");
        omSetEventItemText(hwnd, AnyId(), AnyText(), AnyBool());
        break;
      case 18:
        g_trail.Add("omSetEventItemImage");
        omSetEventItemImage(hwnd, AnyId(), AnyValue(), AnyBool());
        break;
      case 19:
        g_trail.Add("omEnableEventItem");
        omEnableEventItem(hwnd, AnyId(), AnyBool(), AnyBool());
        break;
      case 20:
        g_trail.Add("omSetItemStyle");
        omSetItemStyle(
            hwnd, row, column,
            Pick({"default", "col_0", "col_1", "col_2", "col_3", "group", "no.such", ""}),
            AnyBool());
        break;
      case 21:
        g_trail.Add("omSetDrawItemValueEx");
        omSetDrawItemValueEx(hwnd, row, column, AnyId(), AnyValue(), AnyBool());
        break;
      case 22:
        g_trail.Add("omSetDrawItemVisibleEx");
        omSetDrawItemVisibleEx(hwnd, row, column, AnyId(), AnyBool(), AnyBool());
        break;
      case 23:
        g_trail.Add("omSetDrawItemVisibleEx2");
        omSetDrawItemVisibleEx2(hwnd, row, column, AnyNumber(), AnyNumber(), AnyBool(), AnyBool());
        break;
      case 24:
        g_trail.Add("omSetEventItemVisibleEx");
        omSetEventItemVisibleEx(hwnd, row, column, AnyNumber(), AnyNumber(), AnyBool(), AnyBool());
        break;
      case 25:
        g_trail.Add("omSetEventItemVisibleEx2");
        omSetEventItemVisibleEx2(hwnd, row, column, AnyId(), AnyBool(), AnyBool());
        break;
      case 26:
        g_trail.Add("omEnableEventItemEx");
        omEnableEventItemEx(hwnd, row, column, AnyId(), AnyBool(), AnyBool());
        break;
      case 27:
        g_trail.Add("omSetEventItemValueEx");
        omSetEventItemValueEx(hwnd, row, column, AnyId(), AnyId(), AnyValue(), AnyBool());
        break;
      case 28:
        g_trail.Add("omSetEventItemTextEx");
        omSetEventItemTextEx(hwnd, row, column, AnyId(), AnyText(), AnyBool());
        break;
      case 29:
        g_trail.Add("omSetEventItemImageEx");
        omSetEventItemImageEx(hwnd, row, column, AnyId(), AnyValue(), AnyBool());
        break;
      case 30:
        g_trail.Add("omSetProgressItemRange");
        omSetProgressItemRange(hwnd, row, column, AnyNumber(), AnyNumber());
        break;
      case 31:
        g_trail.Add("omSetProgressItemPos");
        omSetProgressItemPos(hwnd, row, column, AnyNumber());
        break;
      case 32:
        g_trail.Add("omGetProgressItemPos");
        omGetProgressItemPos(hwnd, row, column);
        break;
      case 33:
        g_trail.Add("omSetProgressItemVisible");
        omSetProgressItemVisible(hwnd, row, column, AnyBool(), AnyBool());
        break;
      case 34:
        g_trail.Add("omSetDrawItemSelfPaint");
        omSetDrawItemSelfPaint(hwnd, AnyBool());
        break;
      case 35:
        g_trail.Add("omSkinWindow");
        ForgetTrees(hwnd);
        omSkinWindow(hwnd, Pick(kAnyKinds), AnyStyleName(), AnyBool());
        break;
      case 36:
        g_trail.Add("omSkinLayerWindow");
        ForgetTrees(hwnd);
        omSkinLayerWindow(hwnd, AnyStyleName());
        break;
      case 37:
        g_trail.Add("omGetLastError");
        omGetLastError();
        break;
      default:
        g_trail.Add("populate any");
        if (HWND own = OwnWindow()) Populate(own);
    }
  }

  // --- Widgets -----------------------------------------------------------------

  omTabControl* AnyTabHandle() {
    if (tabs_.empty() || OneIn(10)) {
      static omTabControl none(nullptr);
      return &none;
    }
    return tabs_[Below(tabs_.size())].handle.get();
  }
  // A widget goes with its window or when another skin object replaces it.
  // Its handles then do nothing, but a widget made later may take the freed
  // place and be reached through them, as the header warns: the host lets go
  // of tree handles first. (Tab handles to strips that are gone stay, and are
  // called as they are.)
  void ForgetTrees(HWND replaced) {
    std::erase_if(trees_, [&](const Tree& tree) {
      return tree.window == replaced || !::IsWindow(tree.window);
    });
  }
  omTreeControl* AnyTreeHandle() {
    ForgetTrees(nullptr);
    return trees_.empty() ? nullptr : trees_[Below(trees_.size())].handle.get();
  }

  // The calls go through copies of the handles: a notification may make the
  // host delete the handle it came from.
  void StepWidget() {
    if (OneIn(2)) {
      omTabControl copy(*AnyTabHandle());
      TabCall(&copy);
    } else if (omTreeControl* tree = AnyTreeHandle()) {
      omTreeControl copy(*tree);
      TreeCall(&copy);
    }
  }

  int AnyTab(omTabControl* tabs) {
    return OneIn(3) ? AnyNumber() : Below(std::max(tabs->GetCount(), 1) + 1);
  }
  const char* AnyTabTemplate() { return Pick<const char*>({nullptr, "default", "no.such", ""}); }

  void TabCall(omTabControl* tabs) {
    char buffer[64];
    switch (Below(30)) {
      case 0:
      case 1:
        g_trail.Add("tab AddItem");
        tabs->AddItem(AnyText(), AnyTabTemplate());
        break;
      case 2:
        g_trail.Add("tab AddItem image");
        tabs->AddItem(AnyText(), AnyValue(), AnyTabTemplate());
        break;
      case 3:
        g_trail.Add("tab AddCustomItem");
        if (OneIn(2))
          tabs->AddCustomItem(AnyText(), AnyTabTemplate());
        else
          tabs->AddCustomItem(AnyText(), AnyValue(), AnyTabTemplate());
        break;
      case 4:
        g_trail.Add("tab InsertItem");
        if (OneIn(2))
          tabs->InsertItem(AnyTab(tabs), AnyText(), AnyTabTemplate());
        else
          tabs->InsertItem(AnyTab(tabs), AnyText(), AnyValue(), AnyTabTemplate());
        break;
      case 5:
        g_trail.Add("tab DeleteItem");
        tabs->DeleteItem(AnyTab(tabs));
        break;
      case 6:
        g_trail.Add("tab DeleteAllItem");
        tabs->DeleteAllItem();
        break;
      case 7:
        g_trail.Add("tab HitTest");
        if (OneIn(2))
          tabs->HitTest(AnyNumber(), AnyNumber());
        else
          tabs->HitTest(POINT{Below(300), Below(40)});
        break;
      case 8:
        g_trail.Add("tab SetItemText");
        tabs->SetItemText(AnyTab(tabs), AnyText());
        break;
      case 9:
        g_trail.Add("tab SetItemImage");
        tabs->SetItemImage(AnyTab(tabs), AnyValue());
        break;
      case 10:
        g_trail.Add("tab GetItemText");
        tabs->GetItemText(AnyTab(tabs), OneIn(6) ? nullptr : buffer,
                          OneIn(4) ? AnyNumber() % 65 : static_cast<int>(sizeof buffer));
        break;
      case 11:
        g_trail.Add("tab item data");
        tabs->SetItemData(AnyTab(tabs), Below(1000));
        tabs->GetItemData(AnyTab(tabs));
        break;
      case 12:
        g_trail.Add("tab SetItemToolTip");
        tabs->SetItemToolTip(AnyTab(tabs), AnyText());
        break;
      case 13:
        g_trail.Add("tab SetItemSize");
        tabs->SetItemSize(AnyTab(tabs), AnyNumber(), AnyNumber());
        break;
      case 14:
        g_trail.Add("tab SetDefaultItemSize");
        tabs->SetDefaultItemSize(OneIn(2) ? AnyNumber() : 40 + Below(100),
                                 OneIn(2) ? AnyNumber() : 30);
        break;
      case 15:
        g_trail.Add("tab SetTabAutoSize");
        tabs->SetTabAutoSize(Below(2), AnyNumber());
        break;
      case 16:
        g_trail.Add("tab SetTabInterval");
        tabs->SetTabInterval(AnyNumber());
        break;
      case 17:
        g_trail.Add("tab SetTabStartPos");
        tabs->SetTabStartPos(AnyNumber(), AnyNumber());
        break;
      case 18:
        g_trail.Add("tab SetShape");
        tabs->SetShape(OneIn(2) ? omTabControl::Vertical : omTabControl::Horizontal);
        break;
      case 19:
        g_trail.Add("tab SetMode");
        tabs->SetMode(OneIn(2) ? omTabControl::SelectOnClick : omTabControl::ButtonMode);
        break;
      case 20:
        g_trail.Add("tab SetRedraw");
        tabs->SetRedraw(!OneIn(4));
        break;
      case 21:
        g_trail.Add("tab SendMsgToParent");
        tabs->SendMsgToParent(Below(2));
        break;
      case 22:
        g_trail.Add("tab GetItemRect");
        tabs->GetItemRect(AnyTab(tabs));
        tabs->GetCount();
        tabs->GetCurSel();
        break;
      case 23:
      case 24:
        g_trail.Add("tab SetCurSel");
        tabs->SetCurSel(AnyTab(tabs));
        break;
      case 25:
        g_trail.Add("tab selection behaviour");
        tabs->SetSelectionBehaviorOnRemove(tabs->SelectionBehaviorOnRemove());
        tabs->MoveTab(AnyTab(tabs), AnyTab(tabs));
        break;
      case 26:
        g_trail.Add("tab SetDrawItemValue");
        tabs->SetDrawItemValue(AnyTab(tabs), AnyId(), AnyValue(), Below(2));
        break;
      case 27:
        g_trail.Add("tab SetDrawItemValueOfEventItem");
        tabs->SetDrawItemValueOfEventItem(AnyTab(tabs), AnyId(), AnyId(), AnyValue(), Below(2));
        break;
      case 28:
        g_trail.Add("tab SetDrawItemVisible");
        tabs->SetDrawItemVisible(AnyTab(tabs), AnyNumber(), AnyNumber(), Below(2), Below(2));
        break;
      default: {
        g_trail.Add("tab handle copies");
        tabs->SetDrawItemVisibleEx(AnyTab(tabs), AnyId(), Below(2), Below(2));
        omTabControl copy(*tabs);
        omTabControl other(nullptr);
        other = copy;
        other.GetCount();
        auto* onHeap = new omTabControl(other);
        onHeap->GetCurSel();
        delete onHeap;
      }
    }
  }

  HTREEITEM AnyTreeItem(omTreeControl* tree) {
    switch (Below(8)) {
      case 0:
        return nullptr;
      case 1:
        return items_.empty() ? nullptr : items_[Below(items_.size())];
      case 2:
        return reinterpret_cast<HTREEITEM>(static_cast<uintptr_t>(AnyNumber()));
      default: {
        HTREEITEM item = tree->GetRootItem();
        for (int depth = Below(4); item && depth > 0; --depth) {
          HTREEITEM next = OneIn(2) ? tree->GetChildItem(item) : tree->GetNextSiblingItem(item);
          if (!next) break;
          item = next;
        }
        return item;
      }
    }
  }

  static int CALLBACK CompareTreeItems(LPARAM first, LPARAM second, LPARAM) {
    return first < second ? -1 : first > second ? 1 : 0;
  }

  void TreeCall(omTreeControl* tree) {
    char buffer[4096];
    HTREEITEM item = AnyTreeItem(tree);
    switch (Below(34)) {
      case 0:
      case 1:
      case 2: {
        g_trail.Add("tree InsertItem");
        HTREEITEM made =
            tree->InsertItem(AnyText(), Pick<const char*>({nullptr, "default", "group", "no.such"}),
                             item, Pick({TVI_LAST, TVI_FIRST, AnyTreeItem(tree)}));
        if (made) {
          if (items_.size() >= 256) items_.erase(items_.begin());
          items_.push_back(made);
        }
        break;
      }
      case 3:
        g_trail.Add("tree DeleteItem");
        tree->DeleteItem(item);
        break;
      case 4:
        g_trail.Add("tree DeleteAllItems");
        if (OneIn(3)) tree->DeleteAllItems();
        break;
      case 5:
        g_trail.Add("tree MoveItem");
        tree->MoveItem(item, AnyTreeItem(tree));
        break;
      case 6:
        g_trail.Add("tree Expand");
        tree->Expand(item, Pick<UINT>({TVE_COLLAPSE, TVE_EXPAND, TVE_TOGGLE, 0u, 0xFFu}));
        break;
      case 7:
        g_trail.Add("tree EnsureVisible");
        tree->EnsureVisible(item);
        break;
      case 8:
        g_trail.Add("tree SortChildren");
        tree->SortChildren(item);
        break;
      case 9: {
        g_trail.Add("tree SortChildrenCB");
        TVSORTCB sort{item, &CompareTreeItems, 0};
        tree->SortChildrenCB(OneIn(6) ? nullptr : &sort);
        break;
      }
      case 10:
        g_trail.Add("tree SelectItem");
        tree->SelectItem(item);
        break;
      case 11:
        g_trail.Add("tree navigation");
        tree->GetSelectedItem();
        tree->GetParentItem(item);
        tree->GetChildItem(item);
        tree->GetChildItem(item, AnyNumber());
        tree->GetPrevSiblingItem(item);
        tree->GetNextSiblingItem(item);
        break;
      case 12:
        g_trail.Add("tree counts");
        tree->GetChildrenCount(item);
        tree->ItemHasChildren(item);
        tree->IsItemExpanded(item);
        tree->GetItemState(item);
        break;
      case 13:
        g_trail.Add("tree HitTest");
        tree->HitTest(OneIn(2) ? AnyNumber() : Below(200), OneIn(2) ? AnyNumber() : Below(300));
        break;
      case 14: {
        g_trail.Add("tree GetItemRect");
        RECT rect{};
        tree->GetItemRect(item, OneIn(6) ? nullptr : &rect);
        break;
      }
      case 15:
        g_trail.Add("tree item text");
        if (OneIn(2))
          tree->SetItemText(item, OneIn(4) ? LongText().c_str() : AnyText());
        else
          tree->GetItemText(item, OneIn(8) ? nullptr : buffer,
                            OneIn(8) ? Below(3) - 1 : static_cast<int>(sizeof buffer));
        break;
      case 16:
        g_trail.Add("tree item data");
        tree->SetItemData(item, Below(1000));
        tree->GetItemData(item);
        break;
      case 17:
        g_trail.Add("tree item heights");
        tree->GetItemHeight(item, Pick({OMTREE_NORMAL, OMTREE_HOT, OMTREE_SELECTED, 0, -1}));
        tree->SetItemHeight(item, OneIn(2) ? AnyNumber() : Below(60),
                            Pick({OMTREE_NORMAL, OMTREE_HOT, OMTREE_SELECTED, 0xFFFF}));
        break;
      case 18:
        g_trail.Add("tree SetLevelItemHeight");
        tree->SetLevelItemHeight(OneIn(2) ? AnyNumber() : Below(4),
                                 Pick({OMTREE_NORMAL, OMTREE_HOT, OMTREE_SELECTED, 0xFFFF}),
                                 OneIn(2) ? AnyNumber() : Below(60));
        break;
      case 19:
        g_trail.Add("tree ResetItemHeight");
        tree->ResetItemHeight();
        tree->SetLevelIndent(AnyBool());
        break;
      case 20:
        g_trail.Add("tree SetDrawItemValue");
        tree->SetDrawItemValue(item, AnyId(), AnyValue(), AnyBool());
        break;
      case 21:
        g_trail.Add("tree SetDrawItemValueOfEventItem");
        tree->SetDrawItemValueOfEventItem(item, AnyId(), AnyId(), AnyValue(), AnyBool());
        break;
      case 22:
        g_trail.Add("tree SetToolTipsOfEventItem");
        tree->SetToolTipsOfEventItem(item, AnyId(), AnyText());
        break;
      case 23:
        g_trail.Add("tree EnableEventItem");
        tree->EnableEventItem(item, AnyId(), AnyBool(), AnyBool());
        break;
      case 24:
        g_trail.Add("tree SetDrawItemVisible");
        tree->SetDrawItemVisible(item, AnyNumber(), AnyNumber(), AnyBool(), AnyBool());
        break;
      case 25:
        g_trail.Add("tree SetDrawItemVisibleEx");
        tree->SetDrawItemVisibleEx(item, AnyId(), AnyBool(), AnyBool());
        break;
      case 26:
        g_trail.Add("tree RedrawWindow");
        tree->RedrawWindow();
        break;
      case 27:
        g_trail.Add("tree LockUpdate");
        tree->LockUpdate(!OneIn(3) ? FALSE : TRUE);
        break;
      case 28:
        g_trail.Add("tree drag flags");
        tree->SetItemDrag(item, Below(4));
        tree->GetItemDrag(item);
        break;
      case 29:
        g_trail.Add("tree EnableDragDrop");
        tree->EnableDragDrop(AnyBool(), OneIn(2) ? SKM_TREEDRAGDROP : WM_APP + Below(10),
                             AnyBool());
        break;
      default: {
        g_trail.Add("tree handle copies");
        omTreeControl copy(*tree);
        omTreeControl other(nullptr);
        other = copy;
        other.GetRootItem();
        auto* onHeap = new omTreeControl(other);
        onHeap->GetSelectedItem();
        delete onHeap;
      }
    }
  }

  // --- Input -------------------------------------------------------------------

  void StepInput() {
    HWND hwnd = OneIn(4) ? ThreadWindow() : OwnWindow();
    if (!hwnd || !::IsWindowVisible(hwnd)) return;
    RECT rect{};
    ::GetWindowRect(hwnd, &rect);
    auto point = [&] {
      return POINT{rect.left + Below(std::max<int>(rect.right - rect.left, 1)),
                   rect.top + Below(std::max<int>(rect.bottom - rect.top, 1))};
    };
    std::vector<INPUT> inputs;
    auto move = [&](POINT at) {
      INPUT input{};
      input.type = INPUT_MOUSE;
      input.mi.dx = static_cast<LONG>((at.x * 65536LL + 65535) / ::GetSystemMetrics(SM_CXSCREEN));
      input.mi.dy = static_cast<LONG>((at.y * 65536LL + 65535) / ::GetSystemMetrics(SM_CYSCREEN));
      input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
      inputs.push_back(input);
    };
    auto button = [&](DWORD flags, DWORD data = 0) {
      INPUT input{};
      input.type = INPUT_MOUSE;
      input.mi.dwFlags = flags;
      input.mi.mouseData = data;
      inputs.push_back(input);
    };
    auto key = [&](WORD vk) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = vk;
      inputs.push_back(input);
      input.ki.dwFlags = KEYEVENTF_KEYUP;
      inputs.push_back(input);
    };
    switch (Below(8)) {
      case 0:
        g_trail.Add("input: move");
        for (int i = Below(4); i >= 0; --i) move(point());
        break;
      case 1:
      case 2:
        g_trail.Add("input: click");
        move(point());
        button(MOUSEEVENTF_LEFTDOWN);
        button(MOUSEEVENTF_LEFTUP);
        if (OneIn(3)) {
          button(MOUSEEVENTF_LEFTDOWN);
          button(MOUSEEVENTF_LEFTUP);
        }
        break;
      case 3:
        g_trail.Add("input: drag");
        move(point());
        button(MOUSEEVENTF_LEFTDOWN);
        for (int i = Below(5); i >= 0; --i) move(point());
        button(MOUSEEVENTF_LEFTUP);
        break;
      case 4:
        g_trail.Add("input: right click");
        move(point());
        button(MOUSEEVENTF_RIGHTDOWN);
        button(MOUSEEVENTF_RIGHTUP);
        break;
      case 5:
        g_trail.Add("input: wheel");
        move(point());
        button(MOUSEEVENTF_WHEEL, static_cast<DWORD>(WHEEL_DELTA * (Below(7) - 3)));
        break;
      case 6: {
        g_trail.Add("input: keys");
        ::SetForegroundWindow(::GetAncestor(hwnd, GA_ROOT));
        ::SetFocus(hwnd);
        static const WORD kKeys[] = {VK_TAB,    VK_LEFT,   VK_RIGHT,  VK_UP,   VK_DOWN, VK_SPACE,
                                     VK_HOME,   VK_END,    VK_PRIOR,  VK_NEXT, 'A',     'F',
                                     VK_RETURN, VK_ESCAPE, VK_DELETE, VK_BACK};
        for (int i = Below(4); i >= 0; --i) key(Pick(kKeys));
        break;
      }
      default: {
        g_trail.Add("input: posted");
        static const UINT kMessages[] = {WM_MOUSEMOVE,     WM_LBUTTONDOWN, WM_LBUTTONUP,
                                         WM_LBUTTONDBLCLK, WM_RBUTTONUP,   WM_MOUSELEAVE,
                                         WM_KEYDOWN,       WM_CHAR,        WM_MOUSEWHEEL,
                                         WM_NCMOUSEMOVE,   WM_SETFOCUS,    WM_KILLFOCUS};
        for (int i = Below(5); i >= 0; --i) {
          const UINT message = Pick(kMessages);
          const WPARAM wParam = message == WM_MOUSEWHEEL ? MAKEWPARAM(0, WHEEL_DELTA)
                                : message == WM_KEYDOWN
                                    ? Pick({VK_DOWN, VK_UP, VK_RETURN, VK_SPACE})
                                    : 0;
          ::PostMessageA(hwnd, message, wParam, MAKELPARAM(Below(300), Below(200)));
        }
      }
    }
    if (!inputs.empty())
      ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    for (int i = 0; i < 3; ++i) {
      Pump();
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
    }
  }

  // --- Modal steps -------------------------------------------------------------

  HMENU MakeMenu(int depth = 0) {
    HMENU menu = depth ? ::CreatePopupMenu() : (OneIn(2) ? ::CreateMenu() : ::CreatePopupMenu());
    for (int i = Below(7); i >= 0; --i) {
      if (depth < 2 && OneIn(4)) {
        ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(MakeMenu(depth + 1)), "&Sub");
      } else if (OneIn(5)) {
        ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      } else {
        UINT flags = MF_STRING;
        if (OneIn(5)) flags |= MF_GRAYED;
        if (OneIn(5)) flags |= MF_CHECKED;
        ::AppendMenuA(menu, flags, 300 + Below(20),
                      OneIn(6) ? LongText().c_str() : "&Item\tCtrl+I");
      }
    }
    if (!depth) {
      if (menus_.size() >= 32) {
        ::DestroyMenu(menus_.front());
        menus_.erase(menus_.begin());
      }
      menus_.push_back(menu);
    }
    return menu;
  }
  HMENU AnyMenu() {
    switch (Below(8)) {
      case 0:
        return nullptr;
      case 1:
        return staleMenus_.empty() ? nullptr : staleMenus_[Below(staleMenus_.size())];
      case 2:
      case 3:
        if (!menus_.empty()) return menus_[Below(menus_.size())];
        [[fallthrough]];
      default:
        return MakeMenu();
    }
  }

  // The box, menu or drag loop the host started ends soon, in one of the ways
  // a user ends it.
  void Modal(const char* name, DWORD within) {
    g_trail.Add(name);
    modal_ = true;
    closeAt_ = ::GetTickCount() + Below(within);
  }

  void StepPopupMenu() {
    HWND owner = OneIn(3) ? AnyWindow() : OwnContainer();
    Modal("omTrackPopupMenu", 60);
    omTrackPopupMenu(AnyMenu(),
                     Pick<UINT>({0u, TPM_RETURNCMD, TPM_RETURNCMD | TPM_RIGHTBUTTON, TPM_NONOTIFY,
                                 TPM_RIGHTALIGN | TPM_BOTTOMALIGN}),
                     OneIn(5) ? AnyNumber() : Below(700), OneIn(5) ? AnyNumber() : Below(500),
                     owner, Pick<const char*>({nullptr, "menu", "no.such", ""}));
    modal_ = false;
  }

  void StepMessageBox() {
    UINT type = static_cast<UINT>(Below(10));
    type |= Pick<UINT>({0u, MB_ICONERROR, MB_ICONWARNING, MB_ICONINFORMATION, MB_ICONQUESTION});
    type |= Pick<UINT>({0u, MB_DEFBUTTON2, MB_DEFBUTTON3});
    if (OneIn(3)) type |= Pick({OMMB_DONTASKAGAIN, OMMB_DONTTELLAGAIN, OMMB_DONTSHOWAGAIN});
    if (OneIn(3)) type |= Pick({OMMB_YESTOALL, OMMB_NOTOALL, OMMB_YESTOALL | OMMB_NOTOALL});
    if (OneIn(3)) type |= OMMB_NOSOUND;
    if (OneIn(4)) type |= OMMB_NORESOURCE;
    if (OneIn(10)) type = static_cast<UINT>(AnyNumber());
    HWND owner = OneIn(3) ? AnyWindow() : OwnContainer();
    Modal("omMessageBox", 80);
    omMessageBox(owner, AnyText(), AnyText(), type | MB_SETFOREGROUND);
    modal_ = false;
  }

  void StepMenuBar() {
    HWND parent = OneIn(4) ? AnyWindow() : OwnContainer();
    HWND toolbar = nullptr;
    g_trail.Add("omAddMenuBar");
    omAddMenuBar(parent, OneIn(10) ? nullptr : &toolbar, AnyMenu(),
                 Pick<const char*>({nullptr, "toolbarctrl", "no.such"}),
                 Pick<const char*>({nullptr, "menu", "no.such"}), AnyBool());
    if (toolbar) made_.push_back(toolbar);
  }

  // Ends what keeps a step from returning: a menu, a message box, a drag.
  void Unstick() {
    g_trail.Add("end a modal loop");
    if (::GetCapture()) {
      ::SendMessageA(::GetCapture(), WM_CANCELMODE, 0, 0);
      ::ReleaseCapture();
    }
    switch (Below(4)) {
      case 0:
        ::EndMenu();
        break;
      case 1: {
        INPUT keys[2] = {};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[1].ki.wVk = Pick({VK_ESCAPE, VK_RETURN, VK_DOWN, VK_RIGHT, VK_SPACE});
        keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(2, keys, sizeof(INPUT));
        break;
      }
      default:
        ::EnumThreadWindows(::GetCurrentThreadId(), &CloseBox, reinterpret_cast<LPARAM>(this));
        ::EndMenu();
    }
  }

  // A box of the library: closed, or one of its buttons pressed.
  static BOOL CALLBACK CloseBox(HWND hwnd, LPARAM self) {
    auto* host = reinterpret_cast<RandomHost*>(self);
    char name[16] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    if (lstrcmpA(name, "#32770") || !::IsWindowVisible(hwnd)) return TRUE;
    if (std::find(host->made_.begin(), host->made_.end(), hwnd) != host->made_.end()) return TRUE;
    HWND button = ::FindWindowExA(hwnd, nullptr, "BUTTON", nullptr);
    if (button && host->OneIn(2)) {
      ::PostMessageA(button, BM_CLICK, 0, 0);
    } else {
      ::PostMessageA(hwnd, host->OneIn(2) ? WM_CLOSE : WM_COMMAND, IDCANCEL, 0);
    }
    return TRUE;
  }

  // Runs from the host's timer in whatever loop is dispatching: ends a modal
  // loop that has lasted long enough, or now and then runs a step inside it.
  void OnPulse() {
    if (!nesting_ || pulsing_ || tearingDown_) return;
    pulsing_ = true;
    const DWORD now = ::GetTickCount();
    const bool unstick = (modal_ && static_cast<int>(now - closeAt_) >= 0) ||
                         now - stepStart_ > kUnstickMilliseconds;
    if (unstick) Unstick();
    pulsing_ = false;
    if (!unstick && nesting_ < 2 && OneIn(5)) {
      ++nesting_;
      Step();
      --nesting_;
    }
  }

  // --- Notifications -----------------------------------------------------------

  // Now and then the host answers a notification by pulling the floor from
  // under the control that sent it.
  // The common controls survive neither their window's destruction nor the
  // removal of their rows inside most notifications they send (their code
  // goes on with freed memory), so only the library's own notifications,
  // commands from menus and a button's click may destroy or run any step;
  // the others re-skin, reload, unload or recolour.
  void OnNotification(HWND hwnd, UINT message, HWND sender) {
    if (tearingDown_ || nesting_ >= 3 || !OneIn(12)) return;
    const bool fromControl = message == WM_NOTIFY || message == WM_HSCROLL ||
                             message == WM_VSCROLL ||
                             (message == WM_COMMAND && sender && !IsButton(sender));
    const bool mayDestroy = !fromControl;
    ++nesting_;
    switch (mayDestroy ? Below(8) : Pick({2, 3, 4, 6})) {
      case 0:
        g_trail.Add("notification: destroy the sender");
        if (std::find(made_.begin(), made_.end(), sender) != made_.end()) ::DestroyWindow(sender);
        break;
      case 1:
        g_trail.Add("notification: destroy the window");
        if (std::find(made_.begin(), made_.end(), hwnd) != made_.end()) ::DestroyWindow(hwnd);
        break;
      case 2:
        g_trail.Add("notification: re-skin the sender");
        ForgetTrees(sender);
        omSkinWindow(sender, Pick(kAnyKinds), AnyStyleName(), AnyBool());
        break;
      case 3:
        g_trail.Add("notification: reload");
        LoadSkin();
        break;
      case 4:
        g_trail.Add("notification: unload");
        omExitSkin();
        break;
      case 5:
        g_trail.Add("notification: empty the sender");
        Empty(sender);
        for (Tab& tab : tabs_) {
          if (tab.window == sender || tab.window == hwnd) tab.handle->DeleteAllItem();
        }
        ForgetTrees(nullptr);
        for (Tree& tree : trees_) {
          if (tree.window == sender || tree.window == hwnd) tree.handle->DeleteAllItems();
        }
        break;
      case 6:
        g_trail.Add("notification: recolour");
        omAdjustColor(Below(360), Below(200), Below(201) - 100);
        break;
      default:
        g_trail.Add("notification: a step");
        Step();
    }
    --nesting_;
  }

  static bool IsButton(HWND hwnd) {
    char name[16] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    return ::lstrcmpiA(name, "Button") == 0;
  }

  static bool IsNotification(UINT message) {
    switch (message) {
      case WM_COMMAND:
      case WM_NOTIFY:
      case WM_HSCROLL:
      case WM_VSCROLL:
      case SKM_EVENTITEM:
      case SKM_SPLITCLICK:
      case SKM_TABSELCHANGE:
      case SKM_WIDGETITEMEVENT:
      case SKM_TREEDRAGDROP:
        return true;
    }
    return false;
  }

  static HWND Sender(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_COMMAND:
      case WM_HSCROLL:
      case WM_VSCROLL:
        return reinterpret_cast<HWND>(lParam);
      case WM_NOTIFY: {
        // A header's notifications forwarded by a list view may sit at any
        // address.
        NMHDR header{};
        if (lParam) std::memcpy(&header, reinterpret_cast<const void*>(lParam), sizeof header);
        return header.hwndFrom;
      }
      case SKM_WIDGETITEMEVENT:
      case SKM_TREEDRAGDROP:
        return hwnd;
      default:
        return reinterpret_cast<HWND>(wParam);
    }
  }

  static bool IsCustomDraw(UINT message, LPARAM lParam) {
    if (message != WM_NOTIFY || !lParam) return false;
    NMHDR header{};
    std::memcpy(&header, reinterpret_cast<const void*>(lParam), sizeof header);
    return header.code == static_cast<UINT>(NM_CUSTOMDRAW);
  }

 public:
  static LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_host && IsNotification(message) && !IsCustomDraw(message, lParam)) {
      g_host->OnNotification(hwnd, message, Sender(hwnd, message, wParam, lParam));
      if (!::IsWindow(hwnd)) return 0;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
  }

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_host && IsNotification(message) && !IsCustomDraw(message, lParam)) {
      g_host->OnNotification(hwnd, message, Sender(hwnd, message, wParam, lParam));
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && !lParam) {
      ::DestroyWindow(hwnd);
      return TRUE;
    }
    return FALSE;
  }

  static void CALLBACK Pulse(HWND, UINT, UINT_PTR, DWORD) {
    if (g_host) g_host->OnPulse();
  }

  // Wine's IsDialogMessage never returns for a character (WM_CHAR,
  // WM_SYSCHAR) that is no mnemonic of the dialog when its window lies inside
  // a hidden or disabled window of the dialog: the search for the mnemonic
  // does not enter such windows, so it never comes back round to the window
  // it started from. Plain system windows in the same arrangement hang alike,
  // so such characters go to their window without the dialog's handling.
  static bool LostInMnemonicSearch(HWND root, const MSG& msg) {
    if ((msg.message != WM_CHAR && msg.message != WM_SYSCHAR) || msg.hwnd == root) return false;
    for (HWND hwnd = ::GetAncestor(msg.hwnd, GA_PARENT); hwnd && hwnd != root;
         hwnd = ::GetAncestor(hwnd, GA_PARENT)) {
      const LONG style = ::GetWindowLongA(hwnd, GWL_STYLE);
      if (!(style & WS_VISIBLE) || (style & WS_DISABLED)) return true;
    }
    return false;
  }

  void Pump() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchScope noted(msg);
      HWND root = msg.hwnd ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
      char name[16] = {};
      if (root) ::GetClassNameA(root, name, sizeof name);
      if (!lstrcmpA(name, "#32770") && !LostInMnemonicSearch(root, msg) &&
          ::IsDialogMessageA(root, &msg)) {
        continue;
      }
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }

  const Skins& skins_;
  std::mt19937 rng_;
  UINT_PTR pulse_ = 0;
  HWND foreign_ = nullptr;
  std::vector<HWND> made_;
  std::vector<HWND> stale_;
  std::vector<Tab> tabs_;
  std::vector<Tree> trees_;
  std::vector<HTREEITEM> items_;
  std::vector<HMENU> menus_;
  std::vector<HMENU> staleMenus_;
  int nesting_ = 0;
  bool pulsing_ = false;
  bool modal_ = false;
  bool tearingDown_ = false;
  DWORD closeAt_ = 0;
  DWORD stepStart_ = 0;
};

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

int CountThreadWindows() {
  int count = 0;
  ::EnumThreadWindows(::GetCurrentThreadId(), &CountWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

BOOL CALLBACK DescribeWindow(HWND hwnd, LPARAM text) {
  char name[64] = {};
  ::GetClassNameA(hwnd, name, sizeof name);
  char title[64] = {};
  ::GetWindowTextA(hwnd, title, sizeof title);
  std::string& out = *reinterpret_cast<std::string*>(text);
  out +=
      std::string(" [") + name + " \"" + title + "\"" + (::IsWindowVisible(hwnd) ? " visible" : "");
  // A tooltip tells whom it belongs to and which window it serves.
  if (std::string_view(name) == TOOLTIPS_CLASSA) {
    char owner[64] = "none";
    if (HWND window = ::GetWindow(hwnd, GW_OWNER)) ::GetClassNameA(window, owner, sizeof owner);
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    char tooled[64] = "none";
    if (::SendMessageA(hwnd, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&tool)) && tool.hwnd) {
      if (!::GetClassNameA(tool.hwnd, tooled, sizeof tooled)) std::strcpy(tooled, "a dead window");
    }
    out += std::string(", owner ") + owner + ", tool " + tooled;
  }
  out += "]";
  return TRUE;
}

// The class and title of each top-level window of the thread, for a run
// that left some behind.
std::string DescribeThreadWindows() {
  std::string text;
  ::EnumThreadWindows(::GetCurrentThreadId(), &DescribeWindow, reinterpret_cast<LPARAM>(&text));
  return text;
}

struct Holdings {
  int gdiObjects;
  int windows;
  om::CheckedHeapUsage heap;
};

Holdings Measure() {
  PumpMessages();
  return {CountGdiObjects(), CountThreadWindows(), om::CurrentCheckedHeapUsage()};
}

class RandomHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &RandomHost::HostProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kHostClass;
    ::RegisterClassA(&wc);
  }

  void SetUp() override {
    const std::string skins = ExeFolder() + "random-host-skins\\";
    paths_.light = skins + "light";
    paths_.dark = skins + "dark";
    paths_.first = skins + "first";
    paths_.second = skins + "second";
    paths_.image = skins + "light\\images\\check.png";
    paths_.extras = folder_.Write("extras.xml", kExtraStyles);
    paths_.packed = folder_.str() + "\\light.skin";
    ASSERT_EQ(RunPacker(paths_.light, paths_.packed).exitCode, 0);
  }

  TempFolder folder_;
  Skins paths_;
};

TEST_F(RandomHostTest, SurvivesAndGivesBackWhatItTook) {
  const int steps = EnvironmentNumber("ORMELLE_RANDOM_STEPS", 1000);
  const unsigned seed = static_cast<unsigned>(EnvironmentNumber("ORMELLE_RANDOM_SEED", 10));
  g_trail.print = EnvironmentNumber("ORMELLE_RANDOM_TRACE", 0) != 0;
  PVOID handler = ::AddVectoredExceptionHandler(1, &DumpTrailOnFault);
  // The pointer goes back where it was, so that the tests after this one do
  // not find it resting on their windows.
  POINT pointer{};
  ::GetCursorPos(&pointer);
  Watchdog watchdog;

  // A first run of the same steps fills what the system and the library keep
  // for good: the caches of the windowing system, the first-use state of the
  // library. The second must give back all it takes.
  { RandomHost(paths_, seed).Run(std::min(steps, kWarmUpSteps)); }
  const Holdings before = Measure();
  const DWORD start = ::GetTickCount();
  { RandomHost(paths_, seed).Run(steps); }
  const Holdings after = Measure();
  std::fprintf(stderr,
               "%d steps with seed %u in %lu ms; GDI objects %d -> %d, heap blocks %u -> %u\n",
               steps, seed, static_cast<unsigned long>(::GetTickCount() - start), before.gdiObjects,
               after.gdiObjects, static_cast<unsigned>(before.heap.blocks),
               static_cast<unsigned>(after.heap.blocks));
  ::RemoveVectoredExceptionHandler(handler);
  MovePointer(pointer);

  EXPECT_LE(after.gdiObjects, before.gdiObjects + kFirstUseGdiObjects);
  EXPECT_EQ(after.windows, before.windows) << "windows now:" << DescribeThreadWindows();
  EXPECT_LE(after.heap.blocks, before.heap.blocks + kFirstUseHeapBlocks);
}

}  // namespace
}  // namespace ormelle::test
