#!/usr/bin/env python3
"""The gloss, part-of-speech and band rules of the ladder's build."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from build import band, gloss_and_pos, split_senses  # noqa: E402


class GlossTest(unittest.TestCase):
    def test_first_senses_of_each_part_of_speech(self):
        self.assertEqual(gloss_and_pos("vt. 做广告, 通知, 公布\\nvi. 做广告"), ("vt. vi.", "做广告，通知，公布"))
        self.assertEqual(gloss_and_pos("n. 家庭作业, 家里做的工作\\n[经] 家庭作业"),
                         ("n.", "家庭作业，家里做的工作"))

    def test_web_lines_are_left_out_and_field_lines_kept_only_alone(self):
        self.assertEqual(gloss_and_pos("n. 罩；风帽\\n[网络] 胡德；兜帽"), ("n.", "罩，风帽"))
        self.assertEqual(gloss_and_pos("[网络] 胡德；兜帽"), ("", ""))
        self.assertEqual(gloss_and_pos("[医] 腹部"), ("", "腹部"))

    def test_at_most_24_characters_cut_between_senses(self):
        pos, gloss = gloss_and_pos("vi. 去, 走, 达到, 运转, 查阅, 消失, 结束, 放弃, 花费, 流传, 趋于, 打算, 剩下")
        self.assertLessEqual(len(gloss), 24)
        self.assertTrue(gloss.endswith("花费"), gloss)
        pos, gloss = gloss_and_pos("n. 一个非常非常非常非常非常非常非常非常非常非常长的释义")
        self.assertEqual(len(gloss), 24)
        self.assertTrue(gloss.endswith("…"))

    def test_commas_inside_brackets_split_no_sense(self):
        self.assertEqual(split_senses("使(马,鹰等)戴头罩；给…加罩"), ["使(马,鹰等)戴头罩", "给…加罩"])

    def test_labels_as_a_teacher_writes_them(self):
        self.assertEqual(gloss_and_pos("a. 快乐的\\nad. 快乐地")[0], "adj. adv.")

    def test_bands(self):
        self.assertEqual([band(r) for r in (0, 1, 1000, 1001, 20000, 20001)], [0, 1, 1, 2, 20, 21])


if __name__ == "__main__":
    unittest.main()
