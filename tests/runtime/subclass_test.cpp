// The subclassing core: stacking, unlinking, destruction and reflection.
#include "runtime/subclass.h"

#include <string>
#include <vector>

#include "host_test.h"
#include "runtime/messages.h"

namespace ormelle::test {
namespace {

// Points at the running fixture's trace vector between SetUp and TearDown and is null otherwise.
std::vector<std::string>* g_trace = nullptr;

// Entries made while no fixture is listening are dropped, so a destructor or window procedure that
// runs outside a test needs no check of its own.
void Trace(const std::string& entry) {
  if (g_trace) g_trace->push_back(entry);
}

// SelfDestroyer also uses kProbe + 10, which must stay distinct from kDestroyInProc at kProbe + 1.
constexpr UINT kProbe = WM_USER;
constexpr UINT kDestroyInProc = WM_USER + 1;

// The original procedure at the bottom of each chain. "window" in a trace proves that a probe
// passed every object above it, and "ncdestroy" marks the last message a window receives.
LRESULT CALLBACK TracingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case kProbe:
      Trace("window");
      return 0;
    // DestroyWindow sends WM_NCDESTROY from within this call, so the objects that passed the
    // message down are still on the call stack when the window dies.
    case kDestroyInProc:
      ::DestroyWindow(hwnd);
      return 0;
    case WM_NCDESTROY:
      Trace("ncdestroy");
      break;
  }
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Records its name on the way down the chain and its state on the way back up, so the order of
// entries in the trace is the order of the calls.
class Tracer : public omSubclassWnd {
 public:
  explicit Tracer(std::string name) : name_(std::move(name)) {}
  // Lets a trace show at which point an owned object is deleted, relative to the detach calls and
  // the window's own messages.
  ~Tracer() override { Trace("~" + name_); }
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // Traced before the message is passed on; tracing afterwards would list the objects from
    // oldest to newest.
    if (msg == kProbe) Trace(name_);
    const LRESULT result = omSubclassWnd::OnMessage(msg, wParam, lParam);
    // Runs after the rest of the chain; touches the object, so that a use
    // after free faults under the checked heap.
    if (msg == kDestroyInProc) Trace(name_ + (IsAttached() ? " attached" : " detached"));
    return result;
  }
  // Traced when the window is destroyed. An explicit Unlink does not lead here, which the trace
  // after unlinking under the host's procedure confirms.
  void OnDetach() override { Trace("detach " + name_); }

 private:
  std::string name_;
};

class SubclassTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    hwnd = MakeWindow(nullptr, 0);
    g_trace = &trace;
  }
  // The window goes first, while g_trace is still set, so that owned objects can trace their own
  // deletion into a vector that still exists. Some tests have destroyed the window already, hence
  // the IsWindow check.
  void TearDown() override {
    if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    g_trace = nullptr;
    HostTest::TearDown();
  }
  // Registration succeeds once per process; later calls fail because the class exists, and the
  // window is created from the first registration. The id is a child id only with a parent. For a
  // popup the same argument is a menu handle, so it has to be 0 there.
  static HWND MakeWindow(HWND parent, int id) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TracingProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "OrmelleTraceWindow";
    ::RegisterClassA(&wc);
    return ::CreateWindowExA(0, wc.lpszClassName, "", parent ? WS_CHILD : WS_POPUP, 0, 0, 50, 50,
                             parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             wc.hInstance, nullptr);
  }
  // Comparing the result with a function address works because the class is registered through the
  // ANSI call. For a Unicode window the ANSI getter may return a handle in place of the address.
  LONG_PTR Proc() const { return ::GetWindowLongPtrA(hwnd, GWLP_WNDPROC); }

  HWND hwnd = nullptr;
  std::vector<std::string> trace;
};

using Trace_ = std::vector<std::string>;
const LONG_PTR kSkinProc = reinterpret_cast<LONG_PTR>(&om::SkinWindowProc);
const LONG_PTR kTracingProc = reinterpret_cast<LONG_PTR>(&TracingProc);

TEST_F(SubclassTest, RefusesWhatIsNotOneOfOurWindows) {
  Tracer a("A");
  EXPECT_FALSE(a.SubclassWindow(nullptr, false));
  EXPECT_FALSE(a.SubclassWindow(reinterpret_cast<HWND>(0x1234), false));
  // The desktop belongs to another process: its procedure cannot be replaced.
  EXPECT_FALSE(a.SubclassWindow(::GetDesktopWindow(), false));
  // A refused call leaves the object unattached, so the same object can be tried on one window
  // after another.
  EXPECT_FALSE(a.IsAttached());
  EXPECT_EQ(omHandleMap::GetInstance().Find(::GetDesktopWindow()), nullptr);
}

TEST_F(SubclassTest, StackedObjectsSeeMessagesNewestFirstAndUnlinkInEitherOrder) {
  // Both passes use the same window, so the first must put the original procedure back or the
  // second would start on a changed chain.
  for (bool olderFirst : {true, false}) {
    SCOPED_TRACE(olderFirst ? "older unlinked first" : "newer unlinked first");
    // These live on the stack and are attached with false, so that nothing deletes them. Both are
    // unlinked before the pass ends.
    Tracer a("A"), b("B");
    ASSERT_TRUE(a.SubclassWindow(hwnd, false));
    ASSERT_TRUE(b.SubclassWindow(hwnd, false));
    EXPECT_EQ(b.next(), &a);
    // The window's procedure is replaced once for the whole stack: B takes over the procedure that
    // A found, not SkinWindowProc, which would make the chain call itself.
    EXPECT_EQ(b.previousProc(), a.previousProc());
    trace.clear();
    ::SendMessageA(hwnd, kProbe, 0, 0);
    EXPECT_EQ(trace, (Trace_{"B", "A", "window"}));

    // With olderFirst the bottom object A goes and B must stop forwarding to it. Otherwise the top
    // object B goes and A must become what the map finds for the window.
    Tracer& first = olderFirst ? a : b;
    Tracer& second = olderFirst ? b : a;
    omHandleMap::GetInstance().Unlink(&first);
    EXPECT_FALSE(first.IsAttached());
    EXPECT_EQ(omHandleMap::GetInstance().Find(hwnd), &second);
    // The shared procedure stays as long as one object is left; the original returns only after
    // the second Unlink.
    EXPECT_EQ(Proc(), kSkinProc);
    trace.clear();
    ::SendMessageA(hwnd, kProbe, 0, 0);
    EXPECT_EQ(trace, (Trace_{olderFirst ? "B" : "A", "window"}));

    omHandleMap::GetInstance().Unlink(&second);
    EXPECT_EQ(Proc(), kTracingProc);
    EXPECT_EQ(omHandleMap::GetInstance().Find(hwnd), nullptr);
    // Unlinking an object that is no longer on the window changes nothing.
    omHandleMap::GetInstance().Unlink(&second);
    EXPECT_EQ(Proc(), kTracingProc);
  }
}

// Owned objects are deleted right after their own OnDetach, before the next older object is
// detached, and the original procedure sees WM_NCDESTROY last.
TEST_F(SubclassTest, DestroyDetachesNewestFirstDeletesOwnedThenCallsThePreviousProc) {
  ASSERT_TRUE((new Tracer("A"))->SubclassWindow(hwnd, true));
  ASSERT_TRUE((new Tracer("B"))->SubclassWindow(hwnd, true));
  // Attached with false, so it is detached like the others but gets no "~C" in the trace, and can
  // still be asked for its state afterwards.
  Tracer kept("C");
  ASSERT_TRUE(kept.SubclassWindow(hwnd, false));
  ::DestroyWindow(hwnd);
  EXPECT_EQ(trace, (Trace_{"detach C", "detach B", "~B", "detach A", "~A", "ncdestroy"}));
  EXPECT_FALSE(kept.IsAttached());
  EXPECT_EQ(omHandleMap::GetInstance().Find(hwnd), nullptr);
}

// A window procedure receives no context of its own, so the next one in the chain is kept here. It
// has to be set before the next message is sent to the window.
WNDPROC g_hostPrevious = nullptr;
LRESULT CALLBACK HostSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kProbe) Trace("host");
  if (msg == WM_NCDESTROY) Trace("host ncdestroy");
  return ::CallWindowProcA(g_hostPrevious, hwnd, msg, wParam, lParam);
}

// The host's procedure holds the address of SkinWindowProc as its next one. Writing the original
// procedure back to the window on Unlink would cut the host out, so the skin procedure has to stay
// and pass messages through with no object left.
TEST_F(SubclassTest, UnlinkingTheLastObjectUnderALaterSubclassKeepsItsChain) {
  Tracer a("A");
  ASSERT_TRUE(a.SubclassWindow(hwnd, false));
  g_hostPrevious = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostSubclassProc)));
  omHandleMap::GetInstance().Unlink(&a);
  ::SendMessageA(hwnd, kProbe, 0, 0);
  // The trace has not been cleared since the Unlink, so this also shows that unlinking A called no
  // OnDetach.
  EXPECT_EQ(trace, (Trace_{"host", "window"}));

  // A new object slots in below the host's procedure, above the original one.
  ASSERT_TRUE((new Tracer("B"))->SubclassWindow(hwnd, true));
  trace.clear();
  ::SendMessageA(hwnd, kProbe, 0, 0);
  EXPECT_EQ(trace, (Trace_{"host", "B", "window"}));

  trace.clear();
  ::DestroyWindow(hwnd);
  // The host, on top, sees WM_NCDESTROY before B is detached, and the original procedure still
  // gets it after B has been deleted.
  EXPECT_EQ(trace, (Trace_{"host ncdestroy", "detach B", "~B", "ncdestroy"}));
}

// Ends its own attachment from inside OnMessage, then reads its state again. Both branches return
// without calling the base class, so the message goes no further down the chain.
class SelfDestroyer : public omSubclassWnd {
 public:
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == kProbe) {
      ::DestroyWindow(hwnd());
      // Still alive here, although detached: the guard defers the delete.
      Trace(IsAttached() ? "attached" : "detached");
      return 0;
    }
    if (msg == kProbe + 10) {
      // Release takes the object off the window at once but deletes it only when the handler has
      // returned, so the next line may still use it.
      Release();
      Trace(IsAttached() ? "attached" : "released");
      return 0;
    }
    return omSubclassWnd::OnMessage(msg, wParam, lParam);
  }
  ~SelfDestroyer() override { Trace("deleted"); }
};

TEST_F(SubclassTest, ObjectDestroyedOrReleasedInItsOwnHandlerOutlivesTheCall) {
  ASSERT_TRUE((new SelfDestroyer())->SubclassWindow(hwnd, true));
  ::SendMessageA(hwnd, kProbe, 0, 0);
  // "ncdestroy" comes from the nested destruction, "detached" from the handler that caused it, and
  // "deleted" follows once that handler has returned.
  EXPECT_EQ(trace, (Trace_{"ncdestroy", "detached", "deleted"}));
  EXPECT_FALSE(::IsWindow(hwnd));

  // The first half destroyed the fixture's window, so the second needs a new one, which TearDown
  // then destroys.
  hwnd = MakeWindow(nullptr, 0);
  trace.clear();
  // Attached with false, yet the trace ends in "deleted": Release deletes the object whatever was
  // passed here.
  ASSERT_TRUE((new SelfDestroyer())->SubclassWindow(hwnd, false));
  ::SendMessageA(hwnd, kProbe + 10, 0, 0);
  EXPECT_EQ(trace, (Trace_{"released", "deleted"}));
  EXPECT_EQ(Proc(), kTracingProc);
}

// Here the window dies below two objects that are still waiting for their calls to return. Both
// are detached during the nested WM_NCDESTROY, but each is deleted only after its own OnMessage
// has finished: A, the inner call, then B. In a plain destruction each delete directly follows its
// detach.
TEST_F(SubclassTest, WindowDestroyedByTheOriginalProcUnwindsThroughLiveObjects) {
  ASSERT_TRUE((new Tracer("A"))->SubclassWindow(hwnd, true));
  ASSERT_TRUE((new Tracer("B"))->SubclassWindow(hwnd, true));
  ::SendMessageA(hwnd, kDestroyInProc, 0, 0);
  EXPECT_EQ(trace,
            (Trace_{"detach B", "detach A", "ncdestroy", "A detached", "~A", "B detached", "~B"}));
}

TEST_F(SubclassTest, IsSkinnedIsAnsweredByEverySkinnedWindow) {
  // The message number is asked for at run time, so it is no constant that could be a switch
  // label.
  const UINT isSkinned = om::IsSkinnedMessageId();
  EXPECT_EQ(::SendMessageA(hwnd, isSkinned, 0, 0), 0);  // what DefWindowProc says
  Tracer a("A");
  ASSERT_TRUE(a.SubclassWindow(hwnd, false));
  // Tracer only forwards this message, so the 1 is the library's answer and not the object's.
  EXPECT_EQ(::SendMessageA(hwnd, isSkinned, 0, 0), 1);
  omHandleMap::GetInstance().Unlink(&a);
  EXPECT_EQ(::SendMessageA(hwnd, isSkinned, 0, 0), 0);
}

// The system converts a list item's text between the character sets through
// a buffer of fixed size. A Unicode control is subclassed in its own set, so
// that the control's own Unicode requests for long items (a combo box filling
// its edit from its list) are not converted on their way through us. An ANSI
// request for such an item overruns that buffer with or without us.
TEST_F(SubclassTest, LongListItemsReachAUnicodeSenderWholeThroughASubclassedControl) {
  allowedGdiGrowth = 1;  // the controls keep an object of their own after their first use
  const std::wstring item(2000, L'x');
  struct Case {
    const char* className;
    DWORD style;
    UINT add, get;
  };
  for (const Case& c :
       {Case{"LISTBOX", LBS_HASSTRINGS, LB_ADDSTRING, LB_GETTEXT},
        Case{"COMBOBOX", CBS_DROPDOWN | CBS_HASSTRINGS, CB_ADDSTRING, CB_GETLBTEXT}}) {
    SCOPED_TRACE(c.className);
    HWND control = ::CreateWindowExA(0, c.className, "", WS_CHILD | c.style, 0, 0, 100, 100, hwnd,
                                     nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(control);
    // With an ANSI control the texts would be converted anyway and the case would prove nothing.
    ASSERT_TRUE(::IsWindowUnicode(control));
    // Read with the wide call, since the ANSI one may return a handle for a Unicode window. The
    // comparison after Unlink must use the same call.
    const LONG_PTR original = ::GetWindowLongPtrW(control, GWLP_WNDPROC);
    Tracer a("A");
    ASSERT_TRUE(a.SubclassWindow(control, false));
    ::SendMessageW(control, c.add, 0, reinterpret_cast<LPARAM>(item.c_str()));
    // The get messages take no buffer size, so the buffer must hold the 2000 characters and the
    // terminator; 2100 leaves room to spare.
    std::wstring text(2100, L'\0');
    EXPECT_EQ(::SendMessageW(control, c.get, 0, reinterpret_cast<LPARAM>(text.data())), 2000);
    // c_str() ends the comparison at the terminator. The string itself stays 2100 characters long
    // and would never equal the item.
    EXPECT_EQ(text.c_str(), item);
    // Messages still reach the object, converted for neither side.
    trace.clear();
    ::SendMessageA(control, kProbe, 0, 0);
    // No "window" entry follows, because the procedure below the object is the control's own and
    // not TracingProc.
    EXPECT_EQ(trace, (Trace_{"A"}));
    omHandleMap::GetInstance().Unlink(&a);
    EXPECT_EQ(::GetWindowLongPtrW(control, GWLP_WNDPROC), original);
    ::DestroyWindow(control);
  }
}

// --- Reflection ----------------------------------------------------------

constexpr LRESULT kParentAnswer = 99;
// Differs from the parent's 99, and neither is 0, so a result tells which side answered.
constexpr LRESULT kChildAnswer = 7;
// Must not be 0, since WM_DRAWITEM and WM_MEASUREITEM with a wParam of 0 come from a menu.
constexpr int kChildId = 42;

// Null until SetUp is done, so that messages sent while the windows are created are not recorded.
std::vector<UINT>* g_parentSaw = nullptr;

// Deliberately wider than the set that is reflected: it also names WM_PARENTNOTIFY and the button
// and list box colours, so that a message left to the parent is seen to arrive there.
bool IsAboutAChild(UINT msg) {
  switch (msg) {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_NOTIFY:
    case WM_COMMAND:
    case WM_PARENTNOTIFY:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (g_parentSaw && IsAboutAChild(msg)) {
    g_parentSaw->push_back(msg);
    return kParentAnswer;
  }
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

// A child skin that consumes every reflected message, or answers without
// saying so when told.
class Reflector : public omSubclassWnd {
 public:
  LRESULT OnReflectedMessage(UINT msg, WPARAM, ReflectedMessage* record) override {
    seen.push_back(msg);
    record->handled = markHandled;
    return kChildAnswer;
  }
  // Receives no record and so cannot claim the message, which is why a command reaches the parent
  // as well.
  LRESULT OnReflectedCommand(int code, int id, HWND control) override {
    seen.push_back(WM_COMMAND);
    commandCode = code;
    commandId = id;
    commandControl = control;
    return kChildAnswer;
  }
  LRESULT OnReflectedNotify(ReflectedMessage* record, NMHDR* header) override {
    seen.push_back(WM_NOTIFY);
    notifyCode = header->code;
    record->handled = markHandled;
    return kChildAnswer;
  }
  // Set to 0 by a test that wants an answer returned without the message being claimed.
  int markHandled = 1;
  std::vector<UINT> seen;
  int commandCode = 0, commandId = 0;
  HWND commandControl = nullptr;
  UINT notifyCode = 0;
};

class ReflectionTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    WNDCLASSA wc{};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "OrmelleReflectParent";
    ::RegisterClassA(&wc);
    parent = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                               wc.hInstance, nullptr);
    child = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, parent,
                              reinterpret_cast<HMENU>(kChildId), wc.hInstance, nullptr);
    ASSERT_TRUE(parentSkin.SubclassWindow(parent, false));
    ASSERT_TRUE(childSkin.SubclassWindow(child, false));
    g_parentSaw = &parentSaw;
  }
  // Destroying the parent destroys the child too. Both skins are members attached with false, so
  // they outlive their windows and are never deleted by them.
  void TearDown() override {
    g_parentSaw = nullptr;
    ::DestroyWindow(parent);
    HostTest::TearDown();
  }

  HWND parent = nullptr;
  HWND child = nullptr;
  omSubclassWnd parentSkin;
  Reflector childSkin;
  std::vector<UINT> parentSaw;
};

struct ReflectCase {
  const char* name;
  UINT msg;
  bool reflected;
};

TEST_F(ReflectionTest, ExactlyTheListedMessagesReachTheChildAndReplaceTheParentsAnswer) {
  // Records that name the child the way each message does.
  DRAWITEMSTRUCT draw{};
  draw.CtlID = kChildId;
  draw.hwndItem = child;
  MEASUREITEMSTRUCT measure{};
  measure.CtlID = kChildId;
  DELETEITEMSTRUCT remove{};
  remove.CtlID = kChildId;
  COMPAREITEMSTRUCT compare{};
  compare.CtlID = kChildId;
  // The fields are the sender's window, its id and the code; 1234 is looked for in notifyCode
  // after the loop.
  NMHDR notify{child, kChildId, 1234};
  const auto childParam = reinterpret_cast<LPARAM>(child);

  struct Row {
    const char* name;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool reflected;
  };
  // The two menu rows pass the same records as the item rows, with the child's id inside. Only the
  // wParam of 0 differs, so it alone must keep them from the child.
  const Row rows[] = {
      {"draw item", WM_DRAWITEM, kChildId, reinterpret_cast<LPARAM>(&draw), true},
      {"draw menu item", WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw), false},
      {"measure item", WM_MEASUREITEM, kChildId, reinterpret_cast<LPARAM>(&measure), true},
      {"measure menu item", WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure), false},
      {"delete item", WM_DELETEITEM, kChildId, reinterpret_cast<LPARAM>(&remove), true},
      {"compare item", WM_COMPAREITEM, kChildId, reinterpret_cast<LPARAM>(&compare), true},
      {"notify", WM_NOTIFY, kChildId, reinterpret_cast<LPARAM>(&notify), true},
      {"vkey to item", WM_VKEYTOITEM, 0, childParam, true},
      {"char to item", WM_CHARTOITEM, 0, childParam, true},
      {"hscroll", WM_HSCROLL, 0, childParam, true},
      {"vscroll", WM_VSCROLL, 0, childParam, true},
      {"scroll of the window's own bar", WM_VSCROLL, 0, 0, false},
      {"edit colour", WM_CTLCOLOREDIT, 0, childParam, true},
      {"static colour", WM_CTLCOLORSTATIC, 0, childParam, true},
      {"button colour", WM_CTLCOLORBTN, 0, childParam, false},
      {"list box colour", WM_CTLCOLORLISTBOX, 0, childParam, false},
      {"parent notify", WM_PARENTNOTIFY, 0, childParam, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    childSkin.seen.clear();
    parentSaw.clear();
    const LRESULT result = ::SendMessageA(parent, row.msg, row.wParam, row.lParam);
    if (row.reflected) {
      // A reflected row must arrive exactly once, return 7 and leave the parent's procedure
      // uncalled. The other rows demand the reverse: nothing at the child, 99 as the result and
      // one entry for the parent.
      EXPECT_EQ(childSkin.seen, std::vector<UINT>{row.msg});
      EXPECT_EQ(result, kChildAnswer);
      EXPECT_TRUE(parentSaw.empty());
    } else {
      EXPECT_TRUE(childSkin.seen.empty());
      EXPECT_EQ(result, kParentAnswer);
      EXPECT_EQ(parentSaw, std::vector<UINT>{row.msg});
    }
  }
  EXPECT_EQ(childSkin.notifyCode, 1234u);
}

TEST_F(ReflectionTest, CommandsFromControlsReachTheChildAndTheParentAlike) {
  ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(kChildId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(child));
  EXPECT_EQ(childSkin.seen, std::vector<UINT>{WM_COMMAND});
  EXPECT_EQ(childSkin.commandCode, BN_CLICKED);
  EXPECT_EQ(childSkin.commandId, kChildId);
  EXPECT_EQ(childSkin.commandControl, child);
  EXPECT_EQ(parentSaw, std::vector<UINT>{WM_COMMAND});

  // A menu or accelerator command names no control.
  childSkin.seen.clear();
  parentSaw.clear();
  // The lParam of 0 marks the command as coming from no control, so the parent alone sees it.
  EXPECT_EQ(::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(100, 0), 0), kParentAnswer);
  EXPECT_TRUE(childSkin.seen.empty());
  EXPECT_EQ(parentSaw, std::vector<UINT>{WM_COMMAND});
}

TEST_F(ReflectionTest, AnAnswerWithoutHandledLeavesTheParentsProcessing) {
  // The child still returns 7, but without the mark that value is dropped and the parent's 99
  // comes back.
  childSkin.markHandled = 0;
  EXPECT_EQ(::SendMessageA(parent, WM_HSCROLL, 0, reinterpret_cast<LPARAM>(child)), kParentAnswer);
  EXPECT_EQ(childSkin.seen, std::vector<UINT>{WM_HSCROLL});
  EXPECT_EQ(parentSaw, std::vector<UINT>{WM_HSCROLL});

  // Each object stacked on the parent offers it once.
  omSubclassWnd second;
  ASSERT_TRUE(second.SubclassWindow(parent, false));
  childSkin.seen.clear();
  ::SendMessageA(parent, WM_HSCROLL, 0, reinterpret_cast<LPARAM>(child));
  // Two objects now sit on the parent and neither offer is claimed, so one message reaches the
  // child twice.
  EXPECT_EQ(childSkin.seen, (std::vector<UINT>{WM_HSCROLL, WM_HSCROLL}));
  // The local object would go out of scope while the parent window still lives, so it has to leave
  // the chain first.
  omHandleMap::GetInstance().Unlink(&second);
}

TEST_F(ReflectionTest, AnUnskinnedOrDeadChildChangesNothing) {
  omHandleMap::GetInstance().Unlink(&childSkin);
  EXPECT_EQ(::SendMessageA(parent, WM_VSCROLL, 0, reinterpret_cast<LPARAM>(child)), kParentAnswer);
  // An arbitrary value in place of a window handle: no object is found for it, and the parent
  // processes the message as usual.
  EXPECT_EQ(::SendMessageA(parent, WM_VSCROLL, 0, 0x5678), kParentAnswer);
  EXPECT_EQ(parentSaw, (std::vector<UINT>{WM_VSCROLL, WM_VSCROLL}));
}

}  // namespace
}  // namespace ormelle::test
