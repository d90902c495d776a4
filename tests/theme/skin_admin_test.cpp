// The skin administrator's registries as a host fills them: which definition
// wins for styles, commands and control classes, what a theme without its
// manifest leaves behind, and what an unload empties.
#include <ormelle.h>

#include <string>

#include "drawing/styles/style.h"
#include "host_test.h"
#include "theme/skin_admin.h"

namespace ormelle::test {
namespace {

// The registries belong to the one instance GetInstance returns, the same one omLoadSkin fills, so
// the tests load through the exported functions and then look inside.
class SkinAdminTest : public HostTest {
 protected:
  omSkinAdmin& admin = omSkinAdmin::GetInstance();
  TempFolder skin;
};

TEST_F(SkinAdminTest, CommandsTakeTheirFirstDefinitionAndAnIntegerCode) {
  // The order in this list decides between the files: a.xml comes first, so its code 7 must beat
  // the one in b.xml.
  skin.Write("config.ini", "[xmlindex]\r\ncount=2\r\n1=a.xml\r\n2=b.xml\r\n");
  // Codes follow the C prefixes: 0x10 is 16 and 010 is 8. An empty, missing or wordy code is
  // dropped. If a failed conversion counted as zero, these rows would turn up under code 0.
  skin.Write("a.xml", R"(<theme><manifest/><omcommand>
      <command code="7" picfile="a7.bmp"/>
      <command code="0x10" picfile="hex.bmp"/>
      <command code="010" picfile="octal.bmp"/>
      <command code="-2" picfile="negative.bmp"/>
      <command code="" picfile="empty.bmp"/>
      <command picfile="missing.bmp"/>
      <command code="twelve" picfile="word.bmp"/>
      <command code="7" picfile="a7-again.bmp"/>
    </omcommand></theme>)");
  skin.Write("b.xml", R"(<theme><manifest/><omcommand>
      <command code="7" picfile="b7.bmp"/><command code="9" picfile="b9.bmp"/>
    </omcommand></theme>)");
  ASSERT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);

  struct Case {
    int code;
    const char* picture;  // null: no command
  };
  // Code 0 catches rows with an unusable code, and 10 would be found if "010" were read as
  // decimal.
  for (const Case& c :
       {Case{7, "a7.bmp"}, Case{16, "hex.bmp"}, Case{8, "octal.bmp"}, Case{-2, "negative.bmp"},
        Case{9, "b9.bmp"}, Case{0, nullptr}, Case{10, nullptr}, Case{12, nullptr}}) {
    const omCommand* command = admin.FindCommand(c.code);
    if (!c.picture) {
      EXPECT_EQ(command, nullptr) << c.code;
      continue;
    }
    ASSERT_NE(command, nullptr) << c.code;
    EXPECT_EQ(command->pictureFile(), c.picture) << c.code;
  }

  // A file added later does not replace what is there.
  const std::string added = skin.Write("c.xml", R"(<theme><manifest/><omcommand>
          <command code="7" picfile="c7.bmp"/><command code="11" picfile="c11.bmp"/>
        </omcommand></theme>)");
  // A duplicate does not fail the file: the call still returns 1, code 7 keeps its picture and the
  // new code 11 goes in.
  EXPECT_EQ(omAddStyleFile(added.c_str()), 1);
  EXPECT_EQ(admin.FindCommand(7)->pictureFile(), "a7.bmp");
  ASSERT_NE(admin.FindCommand(11), nullptr);
}

TEST_F(SkinAdminTest, ControlClassesTakeTheirLastDefinitionAndOnlyKnownTypes) {
  // Names compare without regard to case, so the second row replaces the first and MyButton ends
  // as a button, not a checkbox. The separate second block is read as well.
  skin.Write("a.xml", R"(<theme><manifest/>
      <omcontrolclass>
        <CtrlClass name="MyButton" type="checkbox"/>
        <CtrlClass name="mybutton" type="BUTTON"/>
        <CtrlClass name="Odd" type="no such type"/>
        <CtrlClass name="" type="edit"/>
        <CtrlClass name="NoType"/>
      </omcontrolclass>
      <omcontrolclass><CtrlClass name="Later" type="ListBox"/></omcontrolclass>
    </theme>)");
  ASSERT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(admin.FindControlClassKind("MYBUTTON"), 103);
  EXPECT_EQ(admin.FindControlClassKind("later"), 108);
  // A row whose type is unknown or absent is dropped, so the lookup gives -1 as for a name never
  // mentioned.
  EXPECT_EQ(admin.FindControlClassKind("Odd"), -1);
  EXPECT_EQ(admin.FindControlClassKind("NoType"), -1);
  EXPECT_EQ(admin.FindControlClassKind("Button"), 103);  // the built-in table
}

TEST_F(SkinAdminTest, AThemeWithoutManifestRegistersNothing) {
  skin.Write("a.xml", R"(<theme>
      <omwindow><window name="lost"/></omwindow>
      <omcommand><command code="5" picfile="lost.bmp"/></omcommand>
      <omcontrolclass><CtrlClass name="Lost" type="edit"/></omcontrolclass>
    </theme>)");
  // A folder that is not there makes the load return 0. A theme without its manifest does not:
  // that load returns 1, and only the last error tells of it.
  ASSERT_EQ(omLoadSkin("Z:\\no such skin folder", SKIN_FOLDER), 0);
  EXPECT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(omGetLastError(), SKERR_XML_PARSE);
  EXPECT_EQ(admin.styleCount(), 0u);
  EXPECT_EQ(admin.FindCommand(5), nullptr);
  EXPECT_EQ(admin.FindControlClassKind("Lost"), -1);
}

TEST_F(SkinAdminTest, StylesAreHandedOutAsCopiesUntilTheUnload) {
  // Three windows give two styles: the repeated "frame" is ignored, while "Frame" in the second
  // block counts as another name.
  skin.Write("a.xml", R"(<theme><manifest/>
      <omwindow><window name="frame"/><window name="frame"/></omwindow>
      <omwindow><window name="Frame"/></omwindow>
      <omcommand><command code="3" picfile="x.bmp"/></omcommand>
    </theme>)");
  ASSERT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(admin.styleCount(), 2u);  // names are case-sensitive; the first "frame" stays
  // Each call makes a new object that the caller owns, so two requests for one name must give
  // different addresses.
  const std::unique_ptr<omStyle> one = admin.GetStyle("frame");
  const std::unique_ptr<omStyle> two = admin.GetStyle("frame");
  ASSERT_TRUE(one && two);
  EXPECT_NE(one.get(), two.get());
  EXPECT_EQ(admin.GetStyle("missing"), nullptr);

  // The copy in one is kept across the unload on purpose: reading its name afterwards shows that
  // it does not lean on the emptied registry.
  omExitSkin();
  EXPECT_EQ(admin.GetStyle("frame"), nullptr);
  EXPECT_EQ(admin.FindCommand(3), nullptr);
  EXPECT_EQ(admin.FindControlClassKind("button"), -1);  // until a load resets the table
  EXPECT_EQ(one->name(), "frame");                      // copies belong to their owners
  // This theme defines no control classes, so the 103 found after the reload can only come from
  // the built-in table.
  ASSERT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(admin.FindControlClassKind("button"), 103);
}

}  // namespace
}  // namespace ormelle::test
