// Skins whose numbers lie at the ends of the range: every integer, size,
// rectangle and pair attribute that the readers know, on every element kind,
// takes the values where arithmetic overflows (the limits of int, their
// neighbours, the 16-bit boundary). Each skin is loaded, attached to a window
// of every kind, sized, painted, pointed at and animated; the checked build
// traps on any signed overflow, so a run without a fault is the result.
//
// The first kLimits.size() skins give every attribute every limit; the rest
// mix the limits with ordinary values at random.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <ormelle.h>
#include <tinyxml.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host_test.h"
#include "image_files.h"
#include "mutator.h"
#include "runtime/messages.h"

namespace ormelle::test {
namespace {

// Fills one large skin template with extreme numbers, loads it through the public entry points and
// drives real windows with it. FilledTheme turns the template into XML, using NumberFiller to
// choose the values; the test writes the result to a temporary folder and loads it, and
// SkinEveryKind creates, skins, exercises and destroys the windows. One Mutator serves the whole
// test, so its random sequence runs on from skin to skin. The length of this array also sets how
// many skins are filled systematically, so a new entry adds one more.
constexpr std::array<const char*, 8> kLimits = {"0",           "-1",         "1",     "2147483647",
                                                "-2147483648", "2147483646", "65535", "65536"};
// Small values, some negative, that let a limit meet a plausible neighbour, such as a huge width
// beside a left edge of 5.
constexpr const char* kOrdinary[] = {"2", "5", "17", "-3", "-20", "40", "300"};

// Numeric attributes are written N (an integer), P (a pair) or R (a
// rectangle); the test replaces each such value. Every numeric attribute of
// every element that the readers know is here.
#define OM_ITEM_NUMBERS R"( left="N" top="N" right="N" bottom="N" width="N" height="N" index="N")"
// Extends the item attributes with those of an image. The leading space inside each raw string
// separates the attributes once the compiler has joined the adjacent literals.
#define OM_IMAGE_NUMBERS \
  OM_ITEM_NUMBERS R"( left_part="N" right_part="N" top_part="N" bottom_part="N" rectinfile="R")"

// One string constant, interrupted wherever a macro adds its attributes. A value is replaced when
// it is exactly N, P or R, so no other attribute may hold one of these letters alone. The picture
// names must match the files from WriteSkinFiles, and the window name "all" is the one that
// SkinEveryKind asks for.
constexpr char kTemplate[] =
    R"xml(<theme><manifest folder="" log="false"/>
<omcolor><color id="c1" value="336699"/></omcolor>
<omfont><font id="default" fontface="Liberation Sans" fontsize="N"/></omfont>
<omimage>
 <image id="strip" value="strip.bmp" transparentcolor="ff00ff"/>
 <image id="anim" value="anim.gif"/>
 <image id="icon" value="icon.ico" iconwidth="N" iconheight="N"/>
</omimage>
<omwindow>
 <window name="all">
  <property bkcolor="#c1" clipcolor="ff00ff" width="N" height="N"/>
  <dialoginfo bordertop="N" borderbottom="N" borderleft="N" borderright="N" minwidth="N"
   maxwidth="N" minheight="N" maxheight="N" captionheight="N" clientstarty="N" iconrect="R"
   clientareaborder="R"/>
  <buttoninfo width="N" height="N" splitwidth="N" drawfocus="true"/>
  <scrollinfo width="N" height="N" interval="N" splitwidth="N"/>
  <progressinfo leftpad="N" toppad="N"/>
  <groupboxinfo textoffsetx="N" textoffsety="N"/>
  <menuinfo height="N" width="N" separatorheight="N" borderwidth="N" iconx="N" icony="N"
   iconwidth="N"/>
  <comboboxinfo editmargin="R"/>
  <editinfo marginleft="N" marginright="N" buseimagebk="true"/>
  <windowregion type="shapes">
   <shape type="roundrect" roundsize="P" combine="or" left="N" top="N" right="N" bottom="N"
    width="N" height="N"/>
   <shape type="ellipse" combine="xor" left="N" top="N" width="N" height="N"/>
  </windowregion>
  <sysmenu>
   <sysbtn name="close" left="N" top="N" width="N" height="N"/>
   <sysbtn name="maximise" left="N" top="N" width="N" height="N"/>
   <sysbtn name="minimise" left="N" top="N" width="N" height="N"/>
  </sysmenu>
  <image id="bk" picfile="strip" paintmode="stretchpartall")xml" OM_IMAGE_NUMBERS R"xml(/>
  <image id="tile" picfile="strip" paintmode="tilefill")xml" OM_IMAGE_NUMBERS R"xml(/>
  <image id="hz" picfile="strip" paintmode="stretchparthorz")xml" OM_IMAGE_NUMBERS R"xml(/>
  <image id="vt" picfile="strip" paintmode="stretchpartvert")xml" OM_IMAGE_NUMBERS R"xml(/>
  <image id="ctr" picfile="strip" paintmode="center")xml" OM_IMAGE_NUMBERS R"xml(/>
  <image id="rt" picfile="strip" paintmode="right")xml" OM_IMAGE_NUMBERS R"xml(/>
  <image id="bt" picfile="strip" paintmode="bottom")xml" OM_IMAGE_NUMBERS R"xml(/>
  <image id="st" picfile="strip" paintmode="4in")xml" OM_IMAGE_NUMBERS R"xml(/>
  <image id="ic" picfile="icon")xml" OM_IMAGE_NUMBERS R"xml(/>
  <image id="gf" picfile="anim")xml" OM_IMAGE_NUMBERS R"xml(/>
  <text id="caption" content="Caption" font="default" autosize="true")xml" OM_ITEM_NUMBERS R"xml(/>
  <text id="t2" relativeto="caption" relativepoint="right")xml" OM_ITEM_NUMBERS R"xml(/>
  <rect id="r" roundwidth="N" roundheight="N" borderwidth="N" style="hole")xml" OM_ITEM_NUMBERS
    R"xml(/>
  <rect id="g" gradientmode="vert" gradientbegincolor="000000" gradientendcolor="ffffff")xml" OM_ITEM_NUMBERS
    R"xml(/>
  <rect id="w" textextent="Wide" textfont="default")xml" OM_ITEM_NUMBERS R"xml(/>
  <line id="l" penwidth="N" linestyle="dash")xml" OM_ITEM_NUMBERS R"xml(/>
  <line id="lv" alignmode="vert" gradientbegincolor="ff0000")xml" OM_ITEM_NUMBERS R"xml(/>
  <animateitem id="a" cycle="false" delaytime="N" nframecount="N")xml" OM_ITEM_NUMBERS R"xml(>
   <image id="f" picfile="strip")xml" OM_IMAGE_NUMBERS R"xml(/>
  </animateitem>
  <animateitem id="a2" action="mouseEnter" delaytime="N" nframecount="N")xml" OM_ITEM_NUMBERS
    R"xml(>
   <image id="f2" picfile="anim")xml" OM_IMAGE_NUMBERS R"xml(/>
  </animateitem>
  <eventitem id="e" tooltips="tip")xml" OM_ITEM_NUMBERS R"xml(>
   <image id="default" picfile="strip")xml" OM_IMAGE_NUMBERS R"xml(/>
   <text id="default" content="x")xml" OM_ITEM_NUMBERS R"xml(/>
  </eventitem>
  <listboxinfo oddevenline="true">
   <drawitem id="default">
    <image id="bg" picfile="strip" paintmode="stretchparthorz")xml" OM_IMAGE_NUMBERS R"xml(/>
    <text id="default")xml" OM_ITEM_NUMBERS R"xml(/>
    <eventitem id="del")xml" OM_ITEM_NUMBERS R"xml(/>
    <progressitem id="p" value="N" textformat="%v")xml" OM_ITEM_NUMBERS R"xml(>
     <rect id="progress.bk")xml" OM_ITEM_NUMBERS R"xml(/>
     <rect id="progress.step")xml" OM_ITEM_NUMBERS R"xml(/>
     <text id="progress.text")xml" OM_ITEM_NUMBERS R"xml(/>
    </progressitem>
   </drawitem>
  </listboxinfo>
  <listctrlinfo itemheight="N">
   <drawitem id="default"><text id="default")xml" OM_ITEM_NUMBERS R"xml(/></drawitem>
  </listctrlinfo>
  <treectrlinfo itemheight="N" levelpos="N">
   <drawitem id="default"><text id="default")xml" OM_ITEM_NUMBERS R"xml(/></drawitem>
  </treectrlinfo>
  <tabctrlinfo marginleft="N" margintop="N" tabspace="N" iconx="N" icony="N" spinsize="P">
   <drawitem id="default"><text id="default")xml" OM_ITEM_NUMBERS R"xml(/></drawitem>
  </tabctrlinfo>
 </window>
</omwindow>
<messagebox>
 <font id="default"/>
 <button width="N" height="N"/>
 <space buttonSpace="N" verticalSpace="N" iconSpace="N" leftSpace="N" topSpace="N"
  bottomSpace="N"/>
</messagebox>
</theme>)xml";

#undef OM_ITEM_NUMBERS
#undef OM_IMAGE_NUMBERS

// Fills the numbers of one skin. Skin `input` below kLimits.size() gives the
// attribute numbered k the limit (input + k) modulo the count, so those
// skins together give every attribute every limit; a rectangle's fields are
// shifted against each other so that they do not always agree.
class NumberFiller {
 public:
  // Keeps a reference to the caller's mutator, which must outlive the filler. The attribute count
  // starts again at 0 with each new filler, so a given attribute has the same number in every
  // skin.
  NumberFiller(int input, Mutator& mutator) : input_(input), mutator_(mutator) {}

  // Builds one attribute value: four comma-separated numbers for R, two for P and one otherwise.
  // With input 0 and attribute 5, a rectangle uses k = 5, 8, 11 and 14, which modulo 8 picks
  // entries 5, 0, 3 and 6: "2147483646,0,2147483647,65535". Since 3 and 8 share no factor, the
  // four fields of a systematic rectangle get four different limits.
  std::string Value(char kind) {
    const int fields = kind == 'R' ? 4 : kind == 'P' ? 2 : 1;
    std::string value;
    for (int field = 0; field < fields; ++field) {
      if (field) value += ',';
      value += Number(attribute_ + 3 * field);
    }
    // Moves on by one per attribute, not per field, so the next attribute starts one limit further
    // whatever its kind.
    ++attribute_;
    return value;
  }

 private:
  // For a fixed k, inputs 0 to 7 run through all eight remainders; input 3 with k = 7 gives 10
  // modulo 8 = 2, the text "1". This branch draws no random numbers, so the mutator's sequence
  // begins with the first mixed skin.
  const char* Number(int k) {
    if (input_ < static_cast<int>(kLimits.size())) {
      return kLimits[static_cast<size_t>(input_ + k) % kLimits.size()];
    }
    // One result in three leads to an ordinary value. The choice and the value are separate draws,
    // so changing their order or number changes all the skins that follow.
    if (mutator_.Next(3) == 0) return kOrdinary[mutator_.Next(std::size(kOrdinary))];
    return kLimits[mutator_.Next(kLimits.size())];
  }

  int input_;
  Mutator& mutator_;
  int attribute_ = 0;
};

// Walks depth first, an element's own attributes before its children. This order numbers the
// attributes for NumberFiller, and it is the same for each skin because the template is constant.
void FillNumbers(TiXmlElement* element, NumberFiller& filler, int* count) {
  for (TiXmlAttribute* attribute = element->FirstAttribute(); attribute;
       attribute = attribute->Next()) {
    const std::string value = attribute->Value();
    if (value == "N" || value == "P" || value == "R") {
      attribute->SetValue(filler.Value(value[0]).c_str());
      // Counts attributes, so a rectangle adds 1 although it holds four numbers.
      ++*count;
    }
  }
  for (TiXmlElement* child = element->FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    FillNumbers(child, filler, count);
  }
}

// Parses the template afresh on each call, because filling overwrites the placeholders. The
// template must stay well-formed XML with a root element, since the root is used without a test
// for null.
std::string FilledTheme(int input, Mutator& mutator, int* count) {
  TiXmlDocument document;
  document.Parse(kTemplate);
  NumberFiller filler(input, mutator);
  *count = 0;
  FillNumbers(document.RootElement(), filler, count);
  TiXmlPrinter printer;
  document.Accept(&printer);
  // The return value copies the text out of the printer before the printer is destroyed.
  return printer.CStr();
}

// Writes the files that stay the same for the whole test; skin.xml is written later, once for each
// input that is used.
void WriteSkinFiles(const TempFolder& folder) {
  const auto strip = [](int x, int y) {
    // Magenta diagonals match the transparentcolor of the strip image, so its transparent drawing
    // has pixels to skip.
    if ((x + y) % 7 == 0) return Rgba{255, 0, 255};
    return Rgba{static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 20), 90};
  };
  folder.Write("strip.bmp", MakeBmp(40, 10, strip));
  const std::vector<Rgba> palette = {{255, 255, 255}, {255, 0, 0}, {0, 0, 255}, {0, 255, 0}};
  // The first frame fills the 6 by 6 picture; the next two cover 3 by 3 pixels at (1, 1) and (3,
  // 3), so later frames are drawn over parts of earlier ones.
  folder.Write("anim.gif", MakeGif(6, 6, palette,
                                   {{0, 0, 6, 6, [](int, int) { return 1; }, 10, 1},
                                    {1, 1, 3, 3, [](int, int) { return 2; }, 10, 2, 0},
                                    {3, 3, 3, 3, [](int, int) { return 3; }, 10, 3}}));
  folder.Write("icon.ico", MakeIcon({{16, {255, 0, 0}}, {32, {0, 0, 255}}}));
  // The index names skin.xml as its single entry, so the file name here and the one written by the
  // test must agree.
  folder.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
}

// Adds nothing to the default handling, so whatever else these windows do comes from the skin
// attached to them.
LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

// The class must be registered before SkinEveryKind runs, since the frames, the layered window and
// the children without a class name of their own use it.
constexpr char kHostClass[] = "OrmelleLimitsHost";

// The id serves twice: as the control identifier, which a child window takes in the menu
// parameter, and as the offset. Child 5 sits at (20, 15), so the children overlap but do not share
// one position.
HWND Child(HWND parent, const char* className, DWORD style, int id) {
  return ::CreateWindowExA(0, className, "Text", WS_CHILD | WS_VISIBLE | style, 4 * id, 3 * id, 60,
                           24, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           ::GetModuleHandleA(nullptr), nullptr);
}

// Pairs a window class and style with the kind passed to omSkinWindow. The same class can stand
// for several kinds, as "button" does, so the kind cannot be derived from the class.
struct Kind {
  const char* className;  // null: the frame's own class
  DWORD style;
  int kind;
};

// A window of every kind that the library skins.
constexpr Kind kChildKinds[] = {
    {"button", BS_PUSHBUTTON, SK_BUTTON},
    {"button", BS_AUTOCHECKBOX, SK_CHECKBUTTON},
    {"button", BS_AUTORADIOBUTTON, SK_RADIOBUTTON},
    {"button", BS_SPLITBUTTON, SK_SPLITBUTTON},
    {"button", BS_GROUPBOX, SK_GROUPBOX},
    {"static", SS_LEFT, SK_STATIC},
    {"edit", ES_AUTOHSCROLL | WS_BORDER, SK_EDIT},
    {"listbox", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL, SK_LISTBOX},
    {WC_LISTVIEWA, LVS_REPORT | LVS_OWNERDRAWFIXED, SK_LISTCTRL},
    {"combobox", CBS_DROPDOWNLIST, SK_COMBOBOX},
    {"combobox", CBS_SIMPLE, SK_COMBOBOX},
    {"scrollbar", SBS_VERT, SK_SCROLLBAR},
    {"scrollbar", SBS_HORZ, SK_SCROLLBAR},
    {TRACKBAR_CLASSA, 0, SK_SLIDERCTRL},
    {UPDOWN_CLASSA, 0, SK_SPINBUTTON},
    {WC_TABCONTROLA, 0, SK_TABCTRL},
    {PROGRESS_CLASSA, 0, SK_PROGRESS},
    {ANIMATE_CLASSA, 0, SK_ANIMATE},
    {WC_TREEVIEWA, TVS_HASBUTTONS | TVS_HASLINES, SK_TREECTRL},
    {TOOLBARCLASSNAMEA, CCS_NORESIZE, SK_TOOLBARCTRL},
    {DATETIMEPICK_CLASSA, 0, SK_DATETIMECTRL},
    {nullptr, WS_VSCROLL | WS_HSCROLL, SK_SCROLLWINDOW},
    {nullptr, WS_VSCROLL, SK_SCROLLDIALOG},
    {nullptr, 0, SK_CHILDDIALOG},
    {nullptr, 0, SK_CUSTOM},
};

// Gives a control some content before it is skinned, so that painting has items, tabs, nodes or a
// thumb to draw. Kinds without a case stay as they were created.
void FillControl(HWND hwnd, int kind) {
  switch (kind) {
    case SK_LISTBOX:
      for (const char* text : {"one", "two", "three"}) {
        ::SendMessageA(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      }
      break;
    // Selecting the entry gives the closed box a text to show.
    case SK_COMBOBOX:
      ::SendMessageA(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
      ::SendMessageA(hwnd, CB_SETCURSEL, 0, 0);
      break;
    case SK_LISTCTRL: {
      // The cast is needed because the structure also serves for reading text back and so holds a
      // plain char pointer; inserting does not write to it.
      LVCOLUMNA column{LVCF_TEXT | LVCF_WIDTH, 0, 40, const_cast<char*>("Name")};
      ::SendMessageA(hwnd, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
      ::SendMessageA(hwnd, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));
      LVITEMA row{LVIF_TEXT, 0, 0, 0, 0, const_cast<char*>("row")};
      ::SendMessageA(hwnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row));
      break;
    }
    case SK_TABCTRL: {
      TCITEMA tab{TCIF_TEXT, 0, 0, const_cast<char*>("Tab")};
      ::SendMessageA(hwnd, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&tab));
      ::SendMessageA(hwnd, TCM_INSERTITEMA, 1, reinterpret_cast<LPARAM>(&tab));
      break;
    }
    case SK_TREECTRL: {
      TVINSERTSTRUCTA insert{};
      insert.hInsertAfter = TVI_LAST;
      insert.item.mask = TVIF_TEXT;
      insert.item.pszText = const_cast<char*>("node");
      insert.hParent = TVI_ROOT;
      auto* parent = reinterpret_cast<HTREEITEM>(
          ::SendMessageA(hwnd, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
      // The second node goes below the first, and the parent is expanded after that, since a node
      // without children has nothing to expand. Two indentation levels are then visible.
      insert.hParent = parent;
      ::SendMessageA(hwnd, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
      ::SendMessageA(hwnd, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
      break;
    }
    case SK_PROGRESS:
      ::SendMessageA(hwnd, PBM_SETPOS, 40, 0);
      break;
    case SK_SCROLLBAR: {
      // Range 0 to 100, page 10, position 30: the thumb lies away from both ends, leaving track on
      // either side.
      SCROLLINFO info{sizeof(info), SIF_ALL, 0, 100, 10, 30, 0};
      ::SendMessageA(hwnd, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info));
      break;
    }
    // The structure size is sent before the button is added, as the toolbar control requires. The
    // button has text and no picture, so no image list is needed.
    case SK_TOOLBARCTRL: {
      ::SendMessageA(hwnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
      TBBUTTON button{I_IMAGENONE,
                      1,
                      TBSTATE_ENABLED,
                      BTNS_BUTTON | BTNS_SHOWTEXT,
                      {},
                      0,
                      reinterpret_cast<INT_PTR>("Go")};
      ::SendMessageA(hwnd, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
      break;
    }
    default:
      break;
  }
}

// ORMELLE_LIMITS_TRACE=1 names each window before it is exercised.
bool Tracing() {
  // Read once per process. The test is for presence, so a value of 0 also switches tracing on.
  static const bool trace = std::getenv("ORMELLE_LIMITS_TRACE") != nullptr;
  return trace;
}

// The last argument is whatever number identifies the step: a window kind, a width or an input.
// After a crash, the last line printed shows the step that was running.
void Trace(const char* what, int kind) {
  if (Tracing()) std::fprintf(stderr, "%lu %s %d\n", ::GetTickCount(), what, kind);
}

// Dispatches at most 200 messages. The cap matters because a window that never validates its paint
// area gets WM_PAINT again and again, and the loop would not end.
void Pump() {
  MSG msg;
  for (int i = 0; i < 200 && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

// What a host and the user do to a skinned window, short of modal loops.
void Exercise(HWND hwnd) {
  // A 1 by 1 window leaves less than nothing inside any border, and the others give small and
  // roomy layouts. RDW_UPDATENOW paints before the next size is set, so no size is skipped.
  for (const SIZE size : {SIZE{1, 1}, SIZE{90, 40}, SIZE{230, 160}}) {
    Trace("  size", size.cx);
    ::SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Trace("  paint", size.cx);
    ::RedrawWindow(hwnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  // WM_NCHITTEST takes screen coordinates, hence the added 100, the position at which the
  // top-level windows are created: (5, 5) becomes (105, 105). WM_MOUSEMOVE takes client
  // coordinates. The last point is the far corner of the 230 by 160 size set above.
  for (const POINT point : {POINT{0, 0}, POINT{5, 5}, POINT{120, 80}, POINT{229, 159}}) {
    ::SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(100 + point.x, 100 + point.y));
    ::SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
  }
  // Four ticks run with the mouse inside, then one after it has left, so both directions of a
  // mouseEnter animation are reached.
  Trace("  animate", 0);
  ::SendMessageA(hwnd, om::SKM_MOUSEENTER, 0, 0);
  for (int tick = 0; tick < 4; ++tick) ::SendMessageA(hwnd, om::SKM_ANIMATIONTICK, 0, 0);
  ::SendMessageA(hwnd, WM_MOUSELEAVE, 0, 0);
  ::SendMessageA(hwnd, om::SKM_ANIMATIONTICK, 0, 0);
  ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

// Returns void because ASSERT_TRUE leaves the function with a plain return. The windows are all
// created and skinned first and exercised afterwards, so they exist side by side under one skin.
void SkinEveryKind(HINSTANCE instance) {
  std::vector<HWND> tops;
  for (const int frameKind : {SK_DIALOGEX, SK_DIALOG}) {
    HWND frame = ::CreateWindowExA(0, kHostClass, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100,
                                   100, 230, 160, nullptr, nullptr, instance, nullptr);
    ASSERT_TRUE(frame);
    tops.push_back(frame);
    Trace("skin", frameKind);
    omSkinWindow(frame, frameKind, "all", TRUE);
  }
  std::vector<std::pair<HWND, int>> children;
  int id = 1;
  for (const Kind& kind : kChildKinds) {
    // The children belong to the first frame, the SK_DIALOGEX one. The id advances even when
    // creation fails, so the remaining children keep their positions.
    HWND child = Child(tops[0], kind.className ? kind.className : kHostClass, kind.style, id++);
    // A control that cannot be created is passed over and does not fail the test.
    if (!child) continue;
    FillControl(child, kind.kind);
    Trace("skin", kind.kind);
    omSkinWindow(child, kind.kind, "all", TRUE);
    children.emplace_back(child, kind.kind);
  }
  HWND layered = ::CreateWindowExA(0, kHostClass, "Layered", WS_POPUP | WS_VISIBLE, 100, 100, 120,
                                   80, nullptr, nullptr, instance, nullptr);
  tops.push_back(layered);
  omSkinLayerWindow(layered, "all");
  Pump();
  for (const auto& [child, kind] : children) {
    Trace("exercise", kind);
    // Handling the messages may have destroyed a window, so each handle is checked before use.
    if (::IsWindow(child)) Exercise(child);
  }
  for (HWND top : tops) {
    if (::IsWindow(top)) Exercise(top);
  }
  Pump();
  // Destroying a frame destroys its children as well, so the children need no loop of their own.
  // The messages left over are pumped before the next skin is loaded.
  for (HWND top : tops) ::DestroyWindow(top);
  Pump();
}

TEST(MutationTest, NumbersAtTheLimits) {
  const HINSTANCE instance = ::GetModuleHandleA(nullptr);
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = HostProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kHostClass;
  windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  ::RegisterClassA(&windowClass);
  // Registers the common control classes, including the date picker. Without this their creation
  // could fail, and the loop over the kinds would quietly skip them.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
  ::InitCommonControlsEx(&controls);

  TempFolder folder;
  WriteSkinFiles(folder);
  Mutator mutator(4);
  // Every limit for every attribute first; then at least as many mixed ones
  // again as the other kinds of input get, since each of these costs more.
  const int count = static_cast<int>(kLimits.size()) + MutationCount() / 20;
  // ORMELLE_LIMITS_FIRST replays from one input on: the skins before it are
  // made (the random numbers follow one another) but not used.
  const char* first = std::getenv("ORMELLE_LIMITS_FIRST");
  // Text that is not a number gives 0, which runs the inputs from the beginning.
  const int start = first ? std::atoi(first) : 0;
  int numbers = 0;
  // The number of skins grows slowly: a MutationCount() of 2000 gives 8 + 100 = 108.
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(testing::Message() << "seed " << MutationSeed() << ", limits input " << i);
    const std::string theme = FilledTheme(i, mutator, &numbers);
    if (i < start) continue;
    Trace("input", i);
    folder.Write("skin.xml", theme);
    ASSERT_EQ(omLoadSkin(folder.str().c_str(), SKIN_FOLDER), 1);
    SkinEveryKind(instance);
    ASSERT_NO_FATAL_FAILURE();
  }
  // Called once after the last input, when the windows of the loop have been destroyed.
  omExitSkin();
  RecordProperty("skins", count);
  // Every skin fills the same template, so the count left by the last one holds for all of them.
  RecordProperty("numbers", numbers);
  std::printf("limits: %d skins, %d numeric attributes each\n", count, numbers);
}

}  // namespace
}  // namespace ormelle::test
