/*
 * Tests the per-statement memory of answer sizes: small answers are not kept, a kept size comes
 * back as the remembered size plus a sixteenth, keys are the exact SQL text, and the number kept
 * is bounded.
 */
#include "ledger/answer_size_hints.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

TEST(AnswerSizeHints, OnlyLargeAnswersAreRemembered) {
  remember_answer_size("SELECT small", 4096);
  EXPECT_EQ(expected_answer_size("SELECT small"), 0u);
  EXPECT_EQ(expected_answer_size("SELECT never run"), 0u);

  remember_answer_size("SELECT large", 16 * kMiB);
  // 16 MiB plus 16/16 MiB gives 17 MiB; the trailing space makes a different key.
  EXPECT_EQ(expected_answer_size("SELECT large"), 17 * kMiB);
  EXPECT_EQ(expected_answer_size("SELECT large "), 0u);
}

TEST(AnswerSizeHints, AnAnswerThatShrankIsForgotten) {
  remember_answer_size("SELECT shrinking", 8 * kMiB);
  remember_answer_size("SELECT shrinking", 2 * kMiB);
  EXPECT_EQ(expected_answer_size("SELECT shrinking"), 2 * kMiB + 2 * kMiB / 16);
  // 100 bytes is below the keeping size, so the entry is dropped rather than shrunk.
  remember_answer_size("SELECT shrinking", 100);
  EXPECT_EQ(expected_answer_size("SELECT shrinking"), 0u);
}

TEST(AnswerSizeHints, ManyStatementsDoNotGrowWithoutEnd) {
  for (int i = 0; i < 100; ++i) remember_answer_size("SELECT " + std::to_string(i), 2 * kMiB);
  int remembered = 0;
  for (int i = 0; i < 100; ++i) remembered += expected_answer_size("SELECT " + std::to_string(i)) > 0 ? 1 : 0;
  EXPECT_GT(remembered, 0);
  EXPECT_LE(remembered, 64);
}

}  // namespace
}  // namespace corvane
