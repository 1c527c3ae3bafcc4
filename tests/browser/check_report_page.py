"""Checks a report page as a browser built it against the JSON report of the
same text: the figures table, the word lists and the text, read from the DOM
that `chromium --dump-dom` printed; and its print: A4 pages, the figures on
the first page before the text. Standard library only.

    check_report_page.py DOM.html REPORT.json [TEXT_PHRASE] [PRINT.txt PAGE_SIZES]
"""
import html.parser
import json
import sys


class Page(html.parser.HTMLParser):
    """The table rows, the list items and the text of the page as the DOM has them."""

    def __init__(self):
        super().__init__()
        self.rows = {}        # tr class -> cell texts
        self.lists = {}       # per heading before an ol.words: its (word, count)
        self._heading = None
        self._heading_text = None
        self._list = None
        self.text = ""        # the text of div.text
        self._row = None
        self._cell = None
        self._in_text = 0
        self._item = None
        self._span = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "tr":
            self._row = attrs.get("class", "")
            self.rows[self._row] = []
        elif tag in ("td", "th") and self._row is not None:
            self._cell = ""
        elif tag == "div" and attrs.get("class") == "text":
            self._in_text = 1
        elif tag == "div" and self._in_text:
            self._in_text += 1
        elif tag == "h2":
            self._heading = ""
        elif tag == "ol" and attrs.get("class") == "words":
            self._list = self.lists.setdefault(self._heading_text, [])
        elif tag == "li" and self._list is not None:
            self._item = {}
        elif tag == "span" and self._item is not None:
            self._span = attrs.get("class")
            self._item[self._span] = ""

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self._cell is not None:
            self.rows[self._row].append(self._cell.strip())
            self._cell = None
        elif tag == "tr":
            self._row = None
        elif tag == "div" and self._in_text:
            self._in_text -= 1
        elif tag == "li" and self._item is not None:
            self._list.append((self._item["word"], int(self._item["count"])))
            self._item = None
        elif tag == "ol":
            self._list = None
        elif tag == "h2":
            self._heading_text, self._heading = self._heading, None
        elif tag == "span":
            self._span = None

    def handle_data(self, data):
        if self._heading is not None:
            self._heading += data
        if self._cell is not None:
            self._cell += data
        if self._in_text:
            self.text += data
        if self._item is not None and self._span:
            self._item[self._span] += data


def share(part, whole):
    if whole == 0:
        return "—"
    permille = (part * 1000 + whole // 2) // whole
    return f"{permille // 10}.{permille % 10}%"


def main():
    dom_path, json_path = sys.argv[1], sys.argv[2]
    phrase = sys.argv[3] if len(sys.argv) > 3 else ""
    page = Page()
    page.feed(open(dom_path, encoding="utf-8").read())
    total = json.load(open(json_path, encoding="utf-8"))["total"]
    problems = []

    for c, key in enumerate(("level4", "level6", "other")):
        f = total[key]
        want = [str(f["tokens"]), share(f["tokens"], total["tokens"]), str(f["types"]),
                share(f["types"], total["types"])]
        got = page.rows.get(f"class{c}", [])[1:]
        if got != want:
            problems.append(f"{key}: the table shows {got}, the JSON report gives {want}")
    want = [str(total["tokens"]), "100.0%" if total["tokens"] else "—", str(total["types"]),
            "100.0%" if total["types"] else "—"]
    if page.rows.get("total", [])[1:] != want:
        problems.append(f"total: the table shows {page.rows.get('total')}, the JSON report gives {want}")

    for key, heading in (("level6", "六级词汇（按出现次数）"), ("other", "其它词汇（按出现次数）")):
        shown = page.lists.get(heading, [])
        want = sorted(total["words"][key].items(), key=lambda item: (-item[1], item[0]))
        if shown != want:
            problems.append(f"{key}: the page lists {shown[:5]}..., the JSON report {want[:5]}...")

    if phrase and phrase not in page.text:
        problems.append(f"the text does not hold {phrase!r}")

    if len(sys.argv) > 5:
        printed = open(sys.argv[4], encoding="utf-8").read().split("\f")
        sizes = open(sys.argv[5]).read().split()
        if not printed or "词汇分析" not in printed[0] or "合计" not in printed[0]:
            problems.append("the first printed page does not begin with the figures")
        first_text = next((i for i, p in enumerate(printed) if "全文" in p), None)
        if first_text is None or first_text == 0 and printed[0].find("全文") < printed[0].find("合计"):
            problems.append("the text is printed before the figures")
        # pdfinfo gives points: A4 is 595 x 842.
        for size in sizes:
            w, h = (float(x) for x in size.split("x"))
            if abs(w - 595.3) > 2 or abs(h - 841.9) > 2:
                problems.append(f"a printed page of {w} x {h} points is not A4")

    for p in problems:
        print("report page:", p)
    sys.exit(1 if problems else 0)


main()
