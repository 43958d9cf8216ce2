/*
 * Checks TextureBudget, which counts image sizes against kModelTextureBudget, refuses a Take that
 * would pass it, stays exhausted until Reset, and logs the spent line once.
 */
#include "common/TestSupport.h"
#include "textures/TextureBudget.h"

namespace zov {
namespace {

using TextureBudgetTest = TempDirTest;

// The log's first line, so without a break before it.
const std::string kSpent =
    "Texturen des Modells brauchen mehr als 512 MB, weitere Texturen werden nicht geladen.";

TEST_F(TextureBudgetTest, ImagesCountUntilTheBudgetIsSpentAndOneLineSaysSo) {
  TextureBudget budget;
  EXPECT_TRUE(budget.Take(kModelTextureBudget - 100));
  EXPECT_TRUE(budget.Take(100));
  EXPECT_FALSE(budget.Exhausted());
  EXPECT_FALSE(budget.Take(1));
  EXPECT_TRUE(budget.Exhausted());
  // A second refusal logs nothing more, so the log holds kSpent once.
  EXPECT_FALSE(budget.Take(1));
  EXPECT_EQ(LogText(), kSpent);
  budget.Reset();
  EXPECT_FALSE(budget.Exhausted());
  EXPECT_TRUE(budget.Take(kModelTextureBudget));
}

TEST_F(TextureBudgetTest, AnImageLargerThanWhatIsLeftIsRefusedAndEndsTheLoading) {
  TextureBudget budget;
  EXPECT_TRUE(budget.Take(1000));
  // Refusing an image too large for what is left also exhausts the budget.
  EXPECT_FALSE(budget.Take(kModelTextureBudget));
  EXPECT_TRUE(budget.Exhausted());
  EXPECT_EQ(LogText(), kSpent);
}

}  // namespace
}  // namespace zov
