// Mutated rich-text markup, painted without a fault.
#include <gtest/gtest.h>

#include "drawing/items/text_item.h"
#include "image_files.h"
#include "mutator.h"

namespace ormelle::test {
namespace {

// Joins random fragments of markup, complete tags as well as broken ones, and paints the result
// with a single reused item. RandomMarkup makes the text, which is sometimes mutated further; the
// loop then paints it and fits the width to it, and passes if nothing faults.
const char* const kPieces[] = {
    "<B>",
    "</B>",
    "<I>",
    "</I>",
    "<U>",
    "</U>",
    "<STRIKE>",
    "</STRIKE>",
    "<BIG>",
    "</BIG>",
    "<SMALL>",
    "</SMALL>",
    "</FONT>",
    "<FONT COLOR=\"#ff0000\">",
    "<font bgcolor=\"rgb(1,2,3)\">",
    "<FONT FACE=\"A very long face name that is longer than any face name\">",
    "<FONT SIZE=\"2147483647\">",
    "<FONT SIZE=\"-2147483648\">",
    "<FONT COLOR=\"",
    "<FONT",
    "<",
    ">",
    "\"",
    " ",
    "text",
    "\t",
    "\x81<",
    "\xE0\x3C",
    "<b >",
    "x < y",
};

std::string RandomMarkup(Mutator& mutator) {
  std::string text;
  // Between 1 and 24 pieces, so the text is never empty before mutation.
  const uint32_t pieces = 1 + mutator.Next(24);
  for (uint32_t i = 0; i < pieces; ++i) text += kPieces[mutator.Next(std::size(kPieces))];
  return mutator.Next(3) == 0 ? mutator.Mutate(text) : text;
}

TEST(MutationTest, RichText) {
  Mutator mutator(3);
  Canvas canvas(160, 30);
  omDisplayText item;
  item.isRichText = true;
  item.format = omDisplayText::kDefaultFormat;
  item.Layout({0, 0, 160, 30});
  const int count = MutationCount();
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(testing::Message() << "seed " << MutationSeed() << ", text input " << i);
    item.text = RandomMarkup(mutator);
    // About one input in eight is painted as plain text, and those use the tab split instead.
    item.isRichText = mutator.Next(8) != 0;
    item.tabSplit = !item.isRichText;
    item.Paint(canvas.dc());
    item.FitWidthToText(item.text);
    // FitWidthToText changes w, so the full width is restored for the next paint.
    item.w = 160;
  }
}

}  // namespace
}  // namespace ormelle::test
